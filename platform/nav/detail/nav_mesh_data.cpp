/*
 * Keeps a Detour mesh and its query together as one owned pair, and moves single-tile meshes to
 * and from disk. Raw tile bytes, whether just built or read from a file, go through
 * MakeNavMeshData, which hands them to the mesh. Writing takes the tile back out of the mesh and
 * puts a small header before it. Reading checks that header first, so a file with another hash is
 * turned down before its tile is loaded.
 */
#include "platform/nav/detail/nav_mesh_data.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <DetourAlloc.h>

namespace engine::nav_detail {
namespace {

// "SBNAV" and the file layout's version, then the hash, the tile's size and the tile.
constexpr char kMagic[8] = {'S', 'B', 'N', 'A', 'V', '1', 0, 0};
// 8 + 8 + 4 = 20 bytes, summed field by field so that struct padding never enters the file.
constexpr size_t kHeaderSize = sizeof kMagic + sizeof(uint64_t) + sizeof(uint32_t);

// Leaves the stream at the first byte of the tile. Numbers are copied in the machine's own byte
// order, as they were written.
bool ReadHeader(std::istream& in, uint64_t& hash, uint32_t& size) {
  char header[kHeaderSize];
  if (!in.read(header, sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
  std::memcpy(&hash, header + sizeof kMagic, sizeof hash);
  std::memcpy(&size, header + sizeof kMagic + sizeof hash, sizeof size);
  return true;
}

}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, int polygons)
    : mesh_(mesh), query_(query), polygons_(polygons) {}

// The query points into the mesh, so it goes first. The mesh then frees the tile's bytes, which it
// owns through DT_TILE_FREE_DATA.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMeshData::Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                          Vector3& nearest) const {
  ref = 0;
  float out[3];
  // Detour reports success with a zero ref when the box holds no matching polygon, so both are
  // tested. On false, `nearest` keeps its old value.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, out)) || !ref) return false;
  nearest = {out[0], out[1], out[2]};
  return true;
}

std::unique_ptr<NavMeshData> MakeNavMeshData(unsigned char* data, int dataSize, int polygons, std::string& problem) {
  dtNavMesh* mesh = dtAllocNavMesh();
  // A failed init leaves the bytes with the caller, so they are freed here; after it succeeds,
  // freeing the mesh frees them too, as the next failure branch relies on.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    problem = "the navigation mesh could not be made";
    return nullptr;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  // 4096 is the most search nodes one query may use; a longer search ends with a partial result.
  if (!query || dtStatusFailed(query->init(mesh, 4096))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    problem = "the navigation mesh could not be searched";
    return nullptr;
  }
  return std::make_unique<NavMeshData>(mesh, query, polygons);
}

bool WriteNavMeshFile(const NavMeshData& mesh, uint64_t hash, const std::string& path, std::string& problem) {
  const dtNavMesh* nav = mesh.Mesh();
  const dtMeshTile* tile = nav->getMaxTiles() > 0 ? nav->getTile(0) : nullptr;
  if (!tile || !tile->data || tile->dataSize <= 0) {
    problem = "the mesh has no tile";
    return false;
  }
  const std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the rename. Stream errors stick, so the one test
    // after flush covers every write above it.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const uint32_t size = static_cast<uint32_t>(tile->dataSize);
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    if (!out.flush()) {
      problem = "it could not be written";
      return false;
    }
  }
  // Readers of `path` meet the new file only once it is fully written.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    problem = "it could not be put in place";
    return false;
  }
  return true;
}

bool ReadNavMeshFileHash(const std::string& path, uint64_t& hash) {
  std::ifstream in(path, std::ios::binary);
  uint32_t size = 0;
  return in && ReadHeader(in, hash, size);
}

std::unique_ptr<NavMeshData> ReadNavMeshFile(const std::string& path, uint64_t hash, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = kNoNavMeshFile;
    return nullptr;
  }
  uint64_t baked = 0;
  uint32_t size = 0;
  if (!ReadHeader(in, baked, size) || size == 0) {
    problem = "it is not a navigation mesh";
    return nullptr;
  }
  if (baked != hash) {
    problem = "it was baked from other geometry or settings";
    return nullptr;
  }
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!data || !in.read(reinterpret_cast<char*>(data), size)) {
    dtFree(data);
    problem = "it is cut short";
    return nullptr;
  }
  const auto* header = reinterpret_cast<const dtMeshHeader*>(data);
  // The size test comes first, so that no header field is read from a tile too short to hold one.
  if (size < sizeof(dtMeshHeader) || header->magic != DT_NAVMESH_MAGIC || header->version != DT_NAVMESH_VERSION) {
    dtFree(data);
    problem = "it is not a navigation mesh";
    return nullptr;
  }
  const int polygons = header->polyCount;
  return MakeNavMeshData(data, static_cast<int>(size), polygons, problem);
}

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  // Only 16 bits reach Detour: -1 becomes 0xffff, 1 stays 1. A polygon passes when it shares at
  // least one bit, so a mask of 0 lets none through.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace engine::nav_detail
