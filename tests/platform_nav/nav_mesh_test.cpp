// Building the navigation mesh from static geometry, and sampling it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "nav_fixture.h"
#include "platform/core/log.h"

namespace shiftbot_test {
namespace {

class NavMeshTest : public NavTest {};

TEST_F(NavMeshTest, SamplingFindsTheNearestPointOrReportsNotFound) {
  Floor();
  Block("Pillar", {5, 1.5f, 5}, {2, 3, 2});
  ASSERT_TRUE(engine::NavMesh::Build());
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Vector3 source;
    float maxDistance;
    int areaMask;
    bool found;
    Vector3 expected;  // found: where (within 0.3: the mesh follows the voxels); not found: the source
    float distance;    // found: within 0.3
  };
  const Case cases[] = {
      {"above the floor", {1, 0.5f, 1}, 1, engine::NavMesh::kAllAreas, true, {1, 0, 1}, 0.5f},
      {"on the floor, walkable area only", {-3, 0, 2}, 0.5f, engine::NavMesh::kWalkable, true, {-3, 0, 2}, 0},
      {"too high above", {1, 10, 1}, 1, engine::NavMesh::kAllAreas, false, {1, 10, 1}, inf},
      {"beyond the floor's edge", {30, 0, 0}, 5, engine::NavMesh::kAllAreas, false, {30, 0, 0}, inf},
      {"no area asked for", {1, 0, 1}, 1, 0, false, {1, 0, 1}, inf},
      // Walkable ground keeps the agent radius (0.5) from the pillar's sides (x 4 to 6).
      {"inside the pillar", {3.3f, 0, 5}, 1, engine::NavMesh::kAllAreas, true, {3.5f, 0, 5}, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::NavMeshHit hit;
    EXPECT_EQ(engine::NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_LT(glm::distance(hit.position, c.expected), 0.3f);
      EXPECT_NEAR(hit.distance, c.distance, 0.3f);
      EXPECT_EQ(hit.mask, engine::NavMesh::kWalkable);
      EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    } else {
      EXPECT_EQ(hit.position, c.source);
      EXPECT_EQ(hit.distance, inf);
      EXPECT_EQ(hit.mask, 0);
    }
  }
}

TEST_F(NavMeshTest, OnlyStaticSolidGeometryOnTheChosenLayersShapesTheMesh) {
  Floor();
  // Tall boxes that would cut holes in the mesh if they counted.
  Block("Crate", {-5, 1.5f, 0}, {2, 3, 2})->AddComponent<engine::RigidBody>()->SetKinematic(true);
  Block("Zone", {0, 1.5f, 0}, {2, 3, 2})->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  engine::GameObject* carried = Block("Shield", {5, 1.5f, 0}, {2, 3, 2});
  carried->AddComponent<engine::NavMeshAgent>()->SetUpdatePosition(false);
  engine::GameObject* decor = Block("Decor", {0, 1.5f, 5}, {2, 3, 2});
  decor->SetLayer(4);
  engine::NavMeshBuildSettings settings;
  settings.layerMask = ~(1u << 4);
  ASSERT_TRUE(engine::NavMesh::Build(settings));
  for (Vector3 p : {Vector3(-5, 0, 0), Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(0, 0, 5)}) {
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(p, hit, 0.3f)) << p.x << ", " << p.z;
  }
  settings.layerMask = ~0u;
  ASSERT_TRUE(engine::NavMesh::Build(settings));
  engine::NavMeshHit hit;
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 5}, hit, 0.3f)) << "the decor counts on its layer";
}

TEST_F(NavMeshTest, TheMeshIsRebuiltForTheLevelThatIsKept) {
  engine::GameObject* level1 = world.CreateObject("Level1");
  Floor({0, 0, 0}, 20, level1);
  engine::GameObject* level2 = world.CreateObject("Level2");
  Floor({100, 0, 0}, 20, level2);
  ASSERT_TRUE(engine::NavMesh::Build());
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({100, 0, 0}, hit, 0.5f));

  // The level controller destroys the other levels; the mesh is rebuilt in the same frame.
  world.Destroy(level2);
  ASSERT_TRUE(engine::NavMesh::Rebuild());
  EXPECT_FALSE(engine::NavMesh::SamplePosition({100, 0, 0}, hit, 0.5f));
  EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));

  // Or from one level's subtree only.
  engine::GameObject* level3 = world.CreateObject("Level3");
  Floor({0, 0, 100}, 20, level3);
  ASSERT_TRUE(engine::NavMesh::Build({}, level3));
  EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 100}, hit, 0.5f));
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
}

TEST_F(NavMeshTest, ALoadedSceneGetsItsMeshWhenFirstNeeded) {
  world.scenes().Register("Arena", 0, [this](engine::World& w) {
    engine::GameObject* level = w.CreateObject("Level");
    Floor({0, 0, 0}, 20, level);
    engine::GameObject* other = w.CreateObject("OtherLevel");
    Floor({100, 0, 0}, 20, other);
    w.Destroy(other);  // not this level: on its way out when the mesh is made
    engine::GameObject* lizard = w.CreateObject("Lizard");
    lizard->transform().SetPosition({-5, 0, 0});
    lizard->AddComponent<engine::NavMeshAgent>();
  });
  world.scenes().LoadScene("Arena");
  Frames(1);
  EXPECT_FALSE(nav.IsBuilt());
  Frames(1);
  EXPECT_TRUE(nav.IsBuilt());
  auto* lizard = world.FindObjectOfType<engine::NavMeshAgent>();
  ASSERT_NE(lizard, nullptr);
  EXPECT_TRUE(lizard->IsOnNavMesh());
  engine::NavMeshHit hit;
  EXPECT_FALSE(engine::NavMesh::SamplePosition({100, 0, 0}, hit, 0.5f));

  // A new scene: the old mesh goes with the old scene.
  world.scenes().Register("Empty", 1, [](engine::World&) {});
  world.scenes().LoadScene("Empty");
  Frames(1);
  EXPECT_FALSE(nav.IsBuilt());
}

TEST_F(NavMeshTest, NothingToWalkOnIsReported) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::NavMesh::Build());
  Block("Cliff", {0, 5, 0}, {4, 10, 0.5f});  // too thin for an agent to stand on
  EXPECT_FALSE(engine::NavMesh::Build());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "Navigation mesh of the scene not built: there is no static geometry to walk on",
                             "Navigation mesh of the scene not built: nothing in the static geometry is walkable"}));
  EXPECT_FALSE(engine::NavMesh::IsBuilt());
}

TEST_F(NavMeshTest, PathsGoRoundWallsAndStopAtWhatCanBeReached) {
  Floor();
  // A wall across the middle with one way round, at its east end (x beyond 6).
  Block("Wall", {-2, 1.5f, 0}, {16, 3, 1});
  // A raised island nobody can climb onto.
  Block("Island", {-7, 1.5f, 7}, {3, 3, 3});
  ASSERT_TRUE(engine::NavMesh::Build());
  std::vector<Vector3> corners;

  // Round the wall: from south to north, every leg of the way stays clear of it.
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-4, 0, -5}, {-4, 0, 5}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(glm::distance(corners.front(), Vector3(-4, 0, -5)), 0.3f);
  EXPECT_LT(glm::distance(corners.back(), Vector3(-4, 0, 5)), 0.3f);
  bool roundTheEnd = false;
  for (const Vector3& c : corners) roundTheEnd = roundTheEnd || c.x > 6;
  EXPECT_TRUE(roundTheEnd) << "the way should pass the wall's east end";

  // Straight across open ground: just both ends.
  ASSERT_TRUE(engine::NavMesh::CalculatePath({2, 0, -6}, {-3, 0, -8}, corners));
  EXPECT_EQ(corners.size(), 2u);

  // Onto the island: as far as the ground goes, beside it.
  ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, 5}, {-7, 3, 7}, corners));
  EXPECT_LT(glm::distance(corners.back(), Vector3(-7, 3, 7)), 4.5f);

  // From off the mesh: no way at all.
  EXPECT_FALSE(engine::NavMesh::CalculatePath({60, 0, 60}, {0, 0, 5}, corners));
  EXPECT_TRUE(corners.empty());
}

TEST_F(NavMeshTest, ABakedMeshLoadsForItsOwnGeometryAndIsBuiltAnewForAnyOther) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("nav-bake-" + std::to_string(::getpid()) + ".nav")).string();
  float wallX = -2;
  world.scenes().Register("Yard", 0, [&](engine::World&) {
    Floor();
    Block("Wall", {wallX, 1.5f, 0}, {16, 3, 1});
  });
  // The mesh of the yard as it loads, with `file` baked for it; the log of that first build.
  auto start = [&](float x, engine::LogCapture& log) {
    wallX = x;
    world.scenes().LoadScene("Yard");
    Frames(1);
    engine::NavMesh::UseBaked(file);
    const engine::NavMesh::Baked state = nav.CheckBaked(file);
    log.Clear();
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, -5}, hit, 0.5f));
    return state;
  };
  auto passesEastEnd = [] {
    std::vector<Vector3> corners;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({-4, 0, -5}, {-4, 0, 5}, corners));
    bool east = false;
    for (const Vector3& c : corners) east = east || c.x > 6;
    return east;
  };
  engine::LogCapture log;

  // No file: built quietly.
  EXPECT_EQ(start(-2, log), engine::NavMesh::Baked::Missing);
  EXPECT_TRUE(log.Texts().empty());
  ASSERT_TRUE(engine::NavMesh::WriteBaked(file));
  EXPECT_EQ(nav.CheckBaked(file), engine::NavMesh::Baked::Current);

  // The same yard loads the file, without a word.
  EXPECT_EQ(start(-2, log), engine::NavMesh::Baked::Current);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_TRUE(passesEastEnd());

  // The wall moved west, its east end now at x = 4: the file is stale and the mesh is the new
  // yard's, whose way round no longer passes x = 6.
  EXPECT_EQ(start(-4, log), engine::NavMesh::Baked::Stale);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Navigation mesh " + file +
                                                   " is stale (it was baked from other geometry or settings): built anew"}));
  EXPECT_FALSE(passesEastEnd());

  // A file cut short after its header is read as far as it goes, and built anew.
  EXPECT_EQ(start(-2, log), engine::NavMesh::Baked::Current);
  std::filesystem::resize_file(file, 40);
  EXPECT_EQ(start(-2, log), engine::NavMesh::Baked::Current);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Navigation mesh " + file + " is stale (it is cut short): built anew"}));
  EXPECT_TRUE(passesEastEnd());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace shiftbot_test
