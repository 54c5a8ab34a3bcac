/*
 * Finds audio files under the content folder, reads just enough of their WAV or Ogg Vorbis headers
 * to learn channels, rate and length, and remembers the outcome per path. Loading a clip and
 * asking why it cannot play both go through LoadOnce, so a failure is kept just like a success.
 * Checking a clip field while content loads therefore already fills the cache that a later Get
 * reads. The cache is a static map without a lock, so callers must not reach it from several
 * threads at once.
 */
#include "platform/audio/audio_clip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/log.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

// Assembles the bytes in little-endian order whatever the host uses: 44 AC 00 00 gives 0xAC44,
// which is 44100. There is no bounds check, so the caller must know that four bytes exist at this
// offset.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
bool Tag(const std::vector<unsigned char>& b, size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

// The sample formats the mixer decodes: PCM, MS ADPCM, IEEE float, A-law, mu-law, IMA ADPCM and
// the extensible header that wraps them.
bool MixerDecodes(uint16_t format, uint16_t bits) {
  // PCM and float must have one of the listed widths, so 12-bit PCM is refused; the other formats
  // only need a non-zero sample size.
  switch (format) {
    case 1:
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case 3:
      return bits == 32 || bits == 64;
    case 2:
    case 6:
    case 7:
    case 0x11:
    case 0xFFFE:
      return bits > 0;
    default:
      return false;
  }
}

bool ReadWav(const std::vector<unsigned char>& b, AudioClip& out) {
  if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return false;
  uint32_t byteRate = 0;
  bool format = false;
  // Each chunk is a four-byte tag, a four-byte size and a body; the walk ends when no whole chunk
  // header is left.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(b, at + 4);
    if (Tag(b, at, "fmt ") && at + 24 <= b.size()) {
      format = MixerDecodes(U16(b, at + 8), U16(b, at + 22));
      out.channels = U16(b, at + 10);
      out.frequency = static_cast<int>(U32(b, at + 12));
      byteRate = U32(b, at + 16);
    } else if (Tag(b, at, "data")) {
      // A data chunk that comes before any accepted "fmt " chunk fails here, and a zero byte rate
      // never reaches the division below.
      if (!format || byteRate == 0 || out.channels < 1 || out.frequency <= 0) return false;
      // The declared size may exceed what the file holds, so only bytes really present count:
      // 176400 bytes at 88200 bytes per second last 2 seconds.
      size_t available = std::min<size_t>(size, b.size() - (at + 8));
      out.length = static_cast<float>(double(available) / byteRate);
      return true;
    }
    // Chunk bodies are padded to an even size: a body of 5 bytes moves the position by 8 + 5 + 1 =
    // 14.
    at += 8 + size_t(size) + (size & 1);
  }
  return false;
}

bool ReadOgg(const std::vector<unsigned char>& b, AudioClip& out) {
  // The identification header sits in the first page; the last page's granule position is the
  // number of samples per channel.
  if (b.size() < 58 || !Tag(b, 0, "OggS")) return false;
  // Byte 26 counts the entries of the segment table behind the 27-byte fixed page header; with one
  // entry the first packet starts at 28.
  size_t segments = b[26];
  size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) return false;
  if (U32(b, packet + 7) != 0) return false;  // the only Vorbis version there is
  out.channels = b[packet + 11];
  out.frequency = static_cast<int>(U32(b, packet + 12));
  if (out.channels < 1 || out.frequency <= 0) return false;
  // Searching backwards meets the last page first, and stopping before offset 0 keeps the first
  // page from being taken for it. A granule position of 96000 at 48000 Hz gives 2 seconds.
  for (size_t at = b.size() - 4; at > 0; --at) {
    if (!Tag(b, at, "OggS") || at + 14 > b.size()) continue;
    uint64_t granule = uint64_t(U32(b, at + 6)) | uint64_t(U32(b, at + 10)) << 32;
    out.length = static_cast<float>(double(granule) / out.frequency);
    return true;
  }
  return false;
}

// Either the clip is set and the problem is empty, or the clip is null and the problem says why.
struct Loaded {
  std::shared_ptr<const AudioClip> clip;
  std::string problem;  // why there is no clip
};

// The transparent comparison allows lookups by string_view without building a string. Map entries
// do not move on insertion, so references handed out by LoadOnce stay valid.
std::map<std::string, Loaded, std::less<>>& Cache() {
  static std::map<std::string, Loaded, std::less<>> cache;
  return cache;
}

// 1. The path stays in the content folder; 2. the first of PATH, PATH.wav, PATH.ogg that is a
// file; 3. its header is one the mixer decodes.
Loaded Read(std::string_view path) {
  if (!Resources::IsSafePath(path)) return {nullptr, "Audio clip path \"" + std::string(path) + "\" leaves the content folder"};
  namespace fs = std::filesystem;
  fs::path base = fs::path(Resources::ContentFolder()) / std::string(path);
  for (const char* ext : {"", ".wav", ".ogg"}) {
    fs::path file = base;
    // Appends to the file name, where the / operator would add a folder level. The first candidate
    // that is a file decides: if its header is refused, the remaining extensions are not tried.
    file += ext;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(path);
    clip->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!AudioClip::ReadHeader(clip->bytes, *clip))
      return {nullptr, "Audio clip " + std::string(path) + " is neither a WAV nor an Ogg Vorbis file the mixer decodes"};
    return {clip, ""};
  }
  return {nullptr, "Audio clip " + std::string(path) + " not found"};
}

const Loaded& LoadOnce(std::string_view path) {
  // Looks first because the arguments of emplace are evaluated before the call, so Read would go
  // to disk even for a known path.
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  return Cache().emplace(std::string(path), Read(path)).first->second;
}

}  // namespace

bool AudioClip::ReadHeader(const std::vector<unsigned char>& bytes, AudioClip& out) {
  // When both refuse the bytes, out may still hold fields set along the way, so use it only after
  // a true result.
  return ReadWav(bytes, out) || ReadOgg(bytes, out);
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  // Has to be asked before LoadOnce adds the entry. A path warns at most once, and not at all if
  // Problem saw it first.
  const bool first = !Cache().contains(path);
  const Loaded& loaded = LoadOnce(path);
  if (first && !loaded.clip) Log::Warning(loaded.problem);
  return loaded.clip;
}

std::string AudioClip::Problem(std::string_view path) { return LoadOnce(path).problem; }

std::shared_ptr<const AudioClip> AudioClipRef::Get() const {
  // A clip held directly wins over the path. A clip found by path is not stored here, so each such
  // call goes through the cache.
  if (clip) return clip;
  if (path.empty()) return nullptr;
  return AudioClip::Load(path);
}

void FieldTraits<AudioClipRef>::Load(AudioClipRef& v, const nlohmann::json& in, FieldReader& r) {
  if (in.is_null()) {
    v = AudioClipRef();
    return;
  }
  // Every refusal returns before v is assigned, so the field keeps the value it had.
  if (!in.is_string()) return r.WrongType("an audio clip path", in);
  std::string path = in.get<std::string>();
  if (!path.empty() && !Resources::IsSafePath(path))
    return r.Problem("audio clip path \"" + path + "\" leaves the content folder");
  // A clip the game could not play is reported where content names it.
  if (!path.empty()) {
    if (std::string problem = AudioClip::Problem(path); !problem.empty()) {
      problem[0] = 'a';  // "Audio clip ..." inside the place it is named at
      return r.Problem(problem);
    }
  }
  v = AudioClipRef(path);
}

}  // namespace engine
