// Agents walking the navigation mesh: around obstacles, stopping, resuming, being moved.
#include <algorithm>

#include "nav_fixture.h"
#include "platform/core/log.h"

namespace shiftbot_test {
namespace {

class NavAgentTest : public NavTest {};

TEST_F(NavAgentTest, AnAgentWalksAroundAnObstacleToItsDestinationAndStops) {
  Floor();
  Block("Wall", {0, 1, 0}, {10, 2, 1});  // x from -5 to 5, across the straight way
  engine::NavMeshAgent* agent = Agent("Lizard", {0, 0, -5});
  ASSERT_TRUE(engine::NavMesh::Build());
  const Vector3 goal(0, 0, 5);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->HasPath());
  world.Step(kFrame);  // the path is found during the frame
  EXPECT_GT(agent->RemainingDistance(), 12.0f) << "around the wall, longer than the straight 10";

  float widest = 0;
  int frames = 0;
  for (; frames < 60 * 20 && agent->HasPath(); ++frames) {
    world.Step(kFrame);
    const Vector3 p = agent->transform().Position();
    widest = std::max(widest, std::fabs(p.x));
    // The agent's centre keeps about its radius (0.5) from the wall; corners are cut a little.
    const float dx = std::max(std::fabs(p.x) - 5, 0.0f), dz = std::max(std::fabs(p.z) - 0.5f, 0.0f);
    ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.3f) << "too close to the wall at " << p.x << ", " << p.z;
    ASSERT_NEAR(p.y, 0.0f, 0.25f) << "on the floor's surface";
  }
  ASSERT_FALSE(agent->HasPath()) << "arrived within 20 s";
  EXPECT_GT(widest, 5.0f) << "went round the end of the wall";
  EXPECT_LT(Flat(agent->transform().Position(), goal), 0.1f);
  EXPECT_LT(agent->RemainingDistance(), 0.1f);

  Frames(60);
  EXPECT_LT(glm::length(agent->Velocity()), 0.05f) << "stopped";
  EXPECT_LT(Flat(agent->transform().Position(), goal), 0.15f);
}

TEST_F(NavAgentTest, AStoppedAgentKeepsItsPathAndGoesOnWhenResumed) {
  Floor();
  engine::NavMeshAgent* agent = Agent("Enemy", {-8, 0, 0});
  ASSERT_TRUE(engine::NavMesh::Build());
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  Frames(60);
  const float walked = agent->transform().Position().x + 8;
  EXPECT_GT(walked, 2.0f);

  agent->Stop();
  EXPECT_TRUE(agent->IsStopped());
  Frames(30);  // braking
  const Vector3 held = agent->transform().Position();
  Frames(60);
  EXPECT_LT(Flat(agent->transform().Position(), held), 0.01f);
  EXPECT_TRUE(agent->HasPath());

  agent->Resume();
  EXPECT_FALSE(agent->IsStopped());
  Frames(60 * 8);
  EXPECT_LT(Flat(agent->transform().Position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, SpeedSetsThePaceAndZeroHoldsTheAgent) {
  Floor();
  struct Case {
    float speed;
    float expected;  // distance after 2 s from a standing start
  };
  for (const Case c : {Case{1, 2}, Case{3, 6}, Case{0, 0}}) {
    SCOPED_TRACE(c.speed);
    engine::NavMeshAgent* agent = Agent("Walker", {-9, 0, 0});
    agent->SetSpeed(c.speed);
    agent->SetAcceleration(100);
    ASSERT_TRUE(engine::NavMesh::Build());
    ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
    Frames(120);
    EXPECT_NEAR(agent->transform().Position().x + 9, c.expected, 0.25f);
    // Walking turns the object to face its way (+x); standing leaves it as it was (+z).
    EXPECT_GT(c.speed > 0 ? agent->transform().Forward().x : agent->transform().Forward().z, 0.95f);
    world.Destroy(&agent->gameObject());
    Frames(1);
  }
}

TEST_F(NavAgentTest, AnAgentFollowsItsObjectWhenCodeMovesItAndRestsWhenDisabled) {
  Floor();
  engine::NavMeshAgent* agent = Agent("Roamer", {-8, 0, -8});
  ASSERT_TRUE(engine::NavMesh::Build());
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  Frames(10);

  // Moved by code (a spawn point): the agent walks on from there.
  agent->transform().SetPosition({8, 0, -8});
  Frames(1);
  EXPECT_LT(Flat(agent->transform().Position(), {8, 0, -8}), 0.2f);
  Frames(60 * 6);
  EXPECT_LT(Flat(agent->transform().Position(), {8, 0, 8}), 0.1f);

  // Disabled: off the mesh, path forgotten, the object stays where code puts it.
  ASSERT_TRUE(agent->SetDestination({-8, 0, 8}));
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  agent->transform().SetPosition({0, 1.5f, 0});
  Frames(30);
  EXPECT_EQ(agent->transform().Position(), Vector3(0, 1.5f, 0));
  agent->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_NEAR(agent->transform().Position().y, 0.0f, 0.25f) << "put on the mesh below";

  EXPECT_TRUE(agent->Warp({-5, 0, 5}));
  EXPECT_LT(Flat(agent->transform().Position(), {-5, 0, 5}), 0.01f);
}

TEST_F(NavAgentTest, AnAgentOffTheMeshSaysSoOnceAndSetsOffWhenAMeshIsBuilt) {
  engine::NavMeshAgent* agent = Agent("Early", {0, 0, 0});
  engine::LogCapture log;
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"NavMeshAgent of Early is not on a navigation mesh"});
  EXPECT_EQ(agent->RemainingDistance(), std::numeric_limits<float>::infinity());

  Floor();
  ASSERT_TRUE(engine::NavMesh::Build());
  EXPECT_TRUE(agent->IsOnNavMesh());
  Frames(60 * 4);
  EXPECT_LT(Flat(agent->transform().Position(), {5, 0, 5}), 0.1f);

  // A destination nowhere near the mesh: refused, the agent stays put.
  EXPECT_FALSE(agent->SetDestination({50, 0, 50}));
  EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavAgentTest, AgentsJoiningABusyCrowdKeepEveryoneGoing) {
  Floor({0, 0, 0}, 40);
  engine::NavMeshAgent* walker = Agent("Walker", {-15, 0, -15});
  engine::NavMeshAgent* resting = Agent("Resting", {15, 0, 15});
  ASSERT_TRUE(engine::NavMesh::Build());
  ASSERT_TRUE(resting->SetDestination({15, 0, 14}));
  Frames(120);
  ASSERT_FALSE(resting->HasPath()) << "arrived";
  ASSERT_TRUE(walker->SetDestination({-15, 0, 15}));
  Frames(10);
  // More agents than the crowd was made for: it is made anew with everyone in it.
  std::vector<engine::NavMeshAgent*> crowd;
  for (int i = 0; i < 100; ++i) crowd.push_back(Agent("Extra", {static_cast<float>(i % 10) * 2 - 9, 0, 5.0f + i / 10}));
  Frames(1);
  for (auto* a : crowd) ASSERT_TRUE(a->IsOnNavMesh());
  EXPECT_TRUE(walker->HasPath());
  EXPECT_FALSE(resting->HasPath()) << "an agent that had arrived stays arrived";
  Frames(60 * 10);
  EXPECT_LT(Flat(walker->transform().Position(), {-15, 0, 15}), 0.1f);
}

TEST_F(NavAgentTest, TwoFilesOfAgentsWalkThroughEachOtherWithoutTouching) {
  // Ten agents each way along the same five lines: each has to find the ones coming at it in
  // the crowd's neighbour grid to steer round them.
  Floor({0, 0, 0}, 40);
  std::vector<engine::NavMeshAgent*> east, west;
  for (int i = 0; i < 10; ++i) {
    const float z = static_cast<float>(i % 5) * 1.5f - 3, back = static_cast<float>(i / 5) * 1.5f;
    east.push_back(Agent("East", {-8 - back, 0, z}));
    west.push_back(Agent("West", {8 + back, 0, z}));
  }
  ASSERT_TRUE(engine::NavMesh::Build());
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(east[i]->SetDestination(east[i]->transform().Position() + Vector3(18, 0, 0)));
    ASSERT_TRUE(west[i]->SetDestination(west[i]->transform().Position() - Vector3(18, 0, 0)));
  }
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    for (auto* a : east)
      for (auto* b : west) closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position()));
  }
  // Two radii of 0.5 touch at 1; the crowd lets them brush, not pass through.
  EXPECT_GT(closest, 0.7f);
  for (auto* a : east) EXPECT_GT(a->transform().Position().x, 4) << "got across";
  for (auto* a : west) EXPECT_LT(a->transform().Position().x, -4) << "got across";
}

TEST_F(NavAgentTest, TheAgentIsRegisteredWithItsFields) {
  const engine::TypeInfo* type = engine::TypeRegistry::Find("NavMeshAgent");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const engine::FieldInfo* f : type->AllFields()) names.push_back(f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius",
                                             "height", "baseOffset", "areaMask", "updatePosition", "updateRotation"}));
}

}  // namespace
}  // namespace shiftbot_test
