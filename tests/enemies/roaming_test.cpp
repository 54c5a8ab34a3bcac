/*
 * Plays out roaming enemies in a small world stepped by hand: a lizard that wanders, sees a target
 * and attacks it, and a rider that follows waypoints. The lizard tests share one builder, which
 * lays a floor, builds the navigation mesh and only then adds the agent, the view and the lizard's
 * own component. A test moves objects between runs of time and reads the result from the agent's
 * destination and speed, the animator and the captured log. The rider tests need no mesh; they
 * watch handles that turn false once the rider is gone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "enemies/enemy_names.h"
#include "enemies/field_of_view.h"
#include "enemies/lizard_ai.h"
#include "enemies/waypoints.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/render/renderer.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemies_test {
namespace {

class RoamingTest : public EnemyRig {
 protected:
  // A fixed seed makes the random wander points the same in each run, so a failure can be
  // repeated.
  RoamingTest() { engine::Random::Seed(5); }

  // A wild lizard at the origin facing +z on a floor with a navigation mesh.
  game::LizardAI* Lizard() {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, 0);
    EXPECT_TRUE(engine::NavMesh::Build());
    engine::GameObject* o = world.CreateObject("Wild Lizard");
    // The object stays inactive until its components and settings are in place, so it first
    // becomes active fully configured.
    o->SetActive(false);
    o->AddComponent<engine::NavMeshAgent>();
    auto graph = std::make_shared<engine::AnimGraph>();
    graph->parameters = {{"Attack", engine::AnimParameterType::Bool, 0}};
    engine::AnimLayer base;
    base.name = "Base Layer";
    engine::AnimState idle;
    idle.name = "Idle";
    base.states = {idle};
    graph->layers = {base};
    o->AddComponent<engine::Animator>()->SetGraph(graph);
    auto* view = o->AddComponent<game::FieldOfView>();
    view->viewRadius = 12;
    view->viewAngle = 360;
    // The mask holds one bit per layer, so shifting 1 by the player layer lets the view look for
    // that layer alone.
    view->targetMask.value = 1u << kPlayerLayer;
    auto* lizard = o->AddComponent<game::LizardAI>();
    lizard->NextDistance = 8;
    lizard->NextDestinationTime = 1;
    lizard->stoppingDistance = 2;
    lizard->EnemywalkSpeed = 3;
    o->SetActive(true);
    return lizard;
  }
  engine::NavMeshAgent& AgentOf(game::LizardAI* lizard) { return *lizard->GetComponent<engine::NavMeshAgent>(); }

  engine::NavSystem& nav = engine::NavSystem::Of(world);
};

TEST_F(RoamingTest, AWildLizardWandersToANewPointEveryFewSecondsUntilItSeesATarget) {
  game::LizardAI* lizard = Lizard();
  std::vector<Vector3> destinations;
  for (int second = 0; second < 4; ++second) {
    // One second matches NextDestinationTime, so each sample should find a newly chosen point.
    Run(1);
    destinations.push_back(AgentOf(lizard).Destination());
  }
  for (size_t i = 1; i < destinations.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(engine::math::Distance(destinations[i], destinations[i - 1]), 1e-3f) << "a new point each time";
    // With NextDistance at 8 the limit is 17: twice that distance, plus one unit of slack.
    EXPECT_LE(engine::math::Distance(destinations[i], lizard->transform().Position()), 8 * 2 + 1);
  }
  EXPECT_FALSE(lizard->Target);
}

TEST_F(RoamingTest, ASeenTargetIsApproachedAndAttackedOnceThenLostAndTheLizardWandersAgain) {
  game::LizardAI* lizard = Lizard();
  Run(0.1f);
  engine::GameObject* player = Player("Player", {0, 0.5f, 6});
  // A view searches once in each of its intervals: a little more than one is always enough.
  const float look = game::FieldOfView::kSearchInterval + 0.05f;
  Run(look);
  EXPECT_TRUE(lizard->Target);
  EXPECT_EQ(lizard->CurrentTarget(), player);
  // The player stands at height 0.5 but the agent's goal lies on the floor, so the expected point
  // has height 0 and a tolerance of 0.6.
  EXPECT_LT(engine::math::Distance(AgentOf(lizard).Destination(), {0, 0, 6}), 0.6f);
  EXPECT_FALSE(log.Contains("first"));

  player->transform().SetPosition({0, 0.5f, 1.5f});  // it comes within the stopping distance
  log.Clear();
  engine::Log::SetDebug(true);  // "first", written every frame in range, is a debug line
  Run(0.25f);
  engine::Log::SetDebug(false);
  const std::vector<std::string> texts = log.Texts();
  // Both counts are needed: "first" repeats while the target is in range, but "second" must appear
  // once in the same quarter second.
  EXPECT_GT(std::count(texts.begin(), texts.end(), "first"), 3);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "second"), 1);
  EXPECT_TRUE(lizard->GetComponent<engine::Animator>()->GetBool("Attack"));
  EXPECT_EQ(AgentOf(lizard).Speed(), 0);
  log.Clear();
  Run(0.1f);
  EXPECT_FALSE(log.Contains("first")) << "debug lines are off unless asked for";

  player->transform().SetPosition({0, 0.5f, 30});  // out of sight
  Run(look);
  EXPECT_FALSE(lizard->Target);
  // The attack had set the speed to 0; losing the target must bring back the EnemywalkSpeed of 3,
  // or the lizard could not wander again.
  EXPECT_EQ(AgentOf(lizard).Speed(), 3);
  EXPECT_FALSE(lizard->CurrentTarget());
}

TEST_F(RoamingTest, ARiderVisitsTheWaypointsInOrderAndIsRemovedAtTheLast) {
  engine::GameObject* path = world.CreateObject("Waypoints");
  for (Vector3 at : {Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0)}) {
    engine::GameObject* marker = world.CreateObject("Marker", path);
    marker->transform().SetPosition(at);
    marker->AddComponent<engine::MeshRenderer>();
    marker->AddComponent<game::Waypoint>();
  }
  world.CreateObject("Unseen")->AddComponent<game::Waypoint>();  // no renderer: left alone
  auto* manager = world.CreateObject("Manager")->AddComponent<game::WaypointManager>();
  engine::GameObject* rider = world.CreateObject("Rider");
  rider->AddComponent<game::WaypointRider>()->movementSpeed = 3;
  Frames(1);
  // Four counts the three markers and the one without a renderer, which the manager must accept
  // too.
  EXPECT_EQ(manager->Waypoints.size(), 4u);
  EXPECT_FALSE(path->Children()[0]->GetComponent<engine::MeshRenderer>()->Enabled());

  // The handle turns false when the rider is destroyed, which ends the loop below before the
  // pointer is used again. The 200 steps are a limit for a rider that never arrives.
  engine::Ref<game::WaypointRider> handle(rider->GetComponent<game::WaypointRider>());
  std::vector<int> order;
  for (int i = 0; i < 200 && handle; ++i) {
    // Stores an index only when it changes, so many frames towards one waypoint leave a single
    // entry.
    if (order.empty() || order.back() != handle->TargetWaypoint()) order.push_back(handle->TargetWaypoint());
    world.Step(kStep);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(handle) << "removed at the last waypoint";
}

TEST_F(RoamingTest, ARiderPlacedOnItsLastWaypointGoesOnItsFirstStep) {
  engine::GameObject* path = world.CreateObject("Waypoints");
  // This child has no Waypoint component, and the rider is still expected to finish on it.
  world.CreateObject("Only", path)->transform().SetPosition({2, 0, 2});
  engine::GameObject* rider = world.CreateObject("Rider");
  rider->transform().SetPosition({2, 0, 2});
  rider->AddComponent<game::WaypointRider>();
  engine::Ref<engine::GameObject> handle(rider);
  Frames(2);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace enemies_test
