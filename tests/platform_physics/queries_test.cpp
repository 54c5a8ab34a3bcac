// Ray, sphere-cast and overlap queries: what they find, and what masks and trigger rules hide.
#include <algorithm>

#include "physics_fixture.h"

namespace shiftbot_test {
namespace {

using engine::QueryTriggers;

class QueriesTest : public PhysicsTest {
 protected:
  // Both overloads keep the order of the query's answer, so comparing names checks the order as
  // well as the content.
  static std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    for (auto* c : colliders) out.push_back(c->gameObject().Name());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject()->Name());
    return out;
  }
};

TEST_F(QueriesTest, ARayHitsTheNearestOfTwoVolumes) {
  // Making the boxes in both orders shows that the nearest one wins, not the first or the last one
  // made.
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
    // Queries go to the running world, which is the local one while it lives. It needs physics of
    // its own before boxes are added.
    engine::World local;
    engine::PhysicsWorld::Of(local);
    auto make = [&](const char* name, float z) {
      engine::GameObject* o = local.CreateObject(name);
      o->transform().SetPosition({0, 0, z});
      return o->AddComponent<engine::BoxCollider>();
    };
    engine::BoxCollider* nearBox = nullptr;
    if (nearFirst) {
      nearBox = make("Near", 5);
      make("Far", 10);
    } else {
      make("Far", 10);
      nearBox = make("Near", 5);
    }
    engine::RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: the unit box at 5
    // has its near face at 4.5. An unscaled direction would give 2.25.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_TRUE(engine::math::Approximately(hit.point, Vector3(0, 0, 4.5f)));
    EXPECT_TRUE(engine::math::Approximately(hit.normal, Vector3(0, 0, -1)));
    // The near face is at 4.5, so a ray of 4.4 stops 0.1 short of it.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)) << "too short";
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100)) << "the other way";
  }
}

TEST_F(QueriesTest, LayersAndTriggerRulesFilterEveryQuery) {
  // Along +z from the origin: a trigger on layer 9, then a solid box on layer 8.
  engine::BoxCollider* trigger = Box("Trigger", {0, 0, 3}, {1, 1, 1}, true);
  trigger->gameObject().SetLayer(9);
  Box("Solid", {0, 0, 6}, {1, 1, 1})->gameObject().SetLayer(8);
  Box("Hidden", {0, 0, 9}, {1, 1, 1})->gameObject().SetLayer(2);  // "Ignore Raycast"

  // One row sets the mask, the query's own trigger rule and the world's rule, and names what all
  // five kinds of query must find.
  struct Case {
    engine::QueryMask mask;
    QueryTriggers triggers;
    bool worldHitsTriggers;
    std::vector<std::string> expected;  // nearest first
  };
  const uint32_t all = engine::Physics::kAllLayers;
  const uint32_t defaults = engine::Physics::kDefaultRaycastLayers;
  // UseGlobal follows the world's setting, while Include and Ignore override it, as the rows with
  // an opposite world setting show. The default mask leaves out layer 2, so "Hidden" appears only
  // with all layers or when bit 2 is named. A mask of 0 finds nothing, whatever the trigger rule.
  const Case cases[] = {
      {defaults, QueryTriggers::UseGlobal, true, {"Trigger", "Solid"}},
      {defaults, QueryTriggers::UseGlobal, false, {"Solid"}},
      {defaults, QueryTriggers::Include, false, {"Trigger", "Solid"}},
      {defaults, QueryTriggers::Ignore, true, {"Solid"}},
      {all, QueryTriggers::Ignore, true, {"Solid", "Hidden"}},
      {1 << 8, QueryTriggers::Include, true, {"Solid"}},
      {1 << 9, QueryTriggers::Include, true, {"Trigger"}},
      {1 << 9, QueryTriggers::Ignore, true, {}},
      {engine::LayerMask{(1u << 9) | (1u << 2)}, QueryTriggers::UseGlobal, true, {"Trigger", "Hidden"}},
      {0, QueryTriggers::Include, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask.bits << " rule " << static_cast<int>(c.triggers)
                                      << " world " << c.worldHitsTriggers);
    physics.SetQueriesHitTriggers(c.worldHitsTriggers);
    // The queries that return a single hit must find the front of the list; a miss is compared as
    // an empty name.
    const std::string first = c.expected.empty() ? "" : c.expected.front();

    engine::RaycastHit hit;
    const bool rayHit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.mask, c.triggers);
    EXPECT_EQ(rayHit ? hit.gameObject()->Name() : "", first) << "Raycast";
    EXPECT_EQ(Names(engine::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers)), c.expected)
        << "RaycastAll";
    // Writes into the same hit as the ray above, so the name is read only if this cast reports
    // success.
    const bool castHit = engine::Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100, hit, c.mask, c.triggers);
    EXPECT_EQ(castHit ? hit.gameObject()->Name() : "", first) << "SphereCast";
    EXPECT_EQ(Names(engine::Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 100, c.mask, c.triggers)), c.expected)
        << "SphereCastAll";
    // The sphere spans z 2 to 10 and reaches all three boxes. They were made in order of distance,
    // so the same list serves here, although an overlap answers in the order of making.
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 6}, 4, c.mask, c.triggers)), c.expected) << "OverlapSphere";
  }
}

TEST_F(QueriesTest, ADownwardSphereCastFindsTheGroundUnderACapsuleAndMissesPastItsLength) {
  Ground();
  engine::GameObject* robot = Object("Robot");
  robot->SetLayer(8);
  auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  // Half the height of 1.8, which puts the feet at the object's own position.
  capsule->SetCenter({0, 0.9f, 0});
  Body(robot)->SetFreezeRotation(true);
  // Half a second lets the body come to rest on the ground before its position is read for the
  // probe.
  world.Advance(0.5f, kStep);

  // The motor's probe: from radius + 0.1 above the feet, a sphere of half the radius, downwards.
  // Its bottom starts 0.25 above the ground. The probe starts inside the robot's own capsule,
  // which does not count even when its layer is in the mask.
  const Vector3 origin = robot->transform().Position() + Vector3(0, 0.4f, 0);
  // Layer 0 alone, then together with the robot's own layer 8; the answer must be the same.
  for (engine::QueryMask mask : {engine::QueryMask(1 << 0), engine::QueryMask((1 << 0) | (1 << 8))}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::SphereCast(origin, 0.15f, {0, -1, 0}, 0.3f, hit, mask));
    EXPECT_EQ(hit.gameObject()->Name(), "Ground");
    // The probe's centre is 0.4 up and its radius 0.15, so it travels 0.25 before it touches. A
    // length of 0.3 reaches the ground and the 0.2 tried below does not.
    EXPECT_NEAR(hit.distance, 0.25f, 0.01f);
    EXPECT_TRUE(engine::math::Approximately(hit.normal, Vector3(0, 1, 0)));
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_FALSE(engine::Physics::SphereCast(origin, 0.15f, {0, -1, 0}, 0.2f, hit, mask));
  }
}

TEST_F(QueriesTest, OverlapReturnsEveryVolumeInsideAndNothingOutsideInAStableOrder) {
  // Made in a shuffled order of distance; the answer keeps the order they were made in.
  Sphere("Edge", {0, 0, 3.2f}, 0.5f);                   // reaches 2.7 from the centre: inside
  Box("Crate", {1, 0, 0}, {1, 1, 1});                  // wholly inside
  Sphere("Beyond", {0, 0, 3.6f}, 0.5f);                // nearest point 3.1: outside
  Box("Zone", {0, 0, 0}, {20, 20, 20}, true);          // the centre is inside the trigger
  Box("FarCorner", {2.5f, 2.5f, 0}, {1, 1, 1});        // nearest corner ~2.83: inside
  auto capsule = [&](const char* name, Vector3 at) {
    auto* c = Object(name, at)->AddComponent<engine::CapsuleCollider>();
    c->SetDirection(0);  // lying along x: its side faces the centre
    c->SetHeight(4);
  };
  capsule("Log", {0, 0, -3.4f});     // side 2.9 from the centre: inside
  capsule("FarLog", {0, 0, -3.6f});  // 3.1: outside
  auto mesh = [&](const char* name, float x) {
    // Each triangle stands upright at its own x, with its nearest point level with the centre. The
    // ramps are thus 2.9 and 3.1 away, on either side of the radius of 3.
    Object(name, {x, 0, 0})->AddComponent<engine::MeshCollider>()->SetMesh({{0, -1, -1}, {0, 1, -1}, {0, 0, 1}}, {0, 1, 2});
  };
  mesh("Ramp", -2.9f);
  mesh("FarRamp", -3.1f);
  // This box and the next lie well within the radius, so only the disabled volume and the inactive
  // object keep them out.
  Box("Disabled", {0, 1, 0}, {1, 1, 1})->SetEnabled(false);
  Box("Asleep", {0, -1, 0}, {1, 1, 1})->gameObject().SetActive(false);

  const std::vector<std::string> expected = {"Edge", "Crate", "Zone", "FarCorner", "Log", "Ramp"};
  EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 3)), expected);
  EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 3)), expected) << "again, the same";
  // Filled with more entries than the answer has: the query must replace the old content, not add
  // to it, or Names would meet a null pointer.
  std::vector<engine::Collider*> reused = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  // Ignoring triggers drops "Zone" from the six found before, and the return value is the number
  // of those left.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3, reused, engine::Physics::kAllLayers, QueryTriggers::Ignore), 5u);
  EXPECT_EQ(Names(reused), (std::vector<std::string>{"Edge", "Crate", "FarCorner", "Log", "Ramp"}));
}

TEST_F(QueriesTest, RaycastAllReportsEachVolumeOnceNearestFirst) {
  // A closed mesh box is crossed twice by the ray, but reported once.
  engine::GameObject* shell = Object("Shell", {0, 0, 8});
  // Builds the shell from a cube's own triangles. The cube is 2 wide around z 8, so the ray enters
  // at 7 and leaves at 9, and only the entry is reported.
  std::vector<Vector3> v;
  std::vector<int> t;
  engine::ColliderShape cube;
  cube.size = {2, 2, 2};
  engine::AppendShapeTriangles(cube, engine::ShapePlacement{}, v, t);
  shell->AddComponent<engine::MeshCollider>()->SetMesh(v, t);
  // Made after the shell but nearer, so the expected order can only come from sorting by distance.
  Sphere("Ball", {0, 0, 4}, 0.5f);
  Box("Wall", {0, 0, 12}, {4, 4, 0.2f});

  const auto hits = engine::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Ball", "Shell", "Wall"}));
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 7.0f, 1e-3f);
  // The wall is 0.2 thick around z 12, which puts its near face at 11.9.
  EXPECT_NEAR(hits[2].distance, 11.9f, 1e-3f);
}

// Two volumes share the one body on the enemy. The hit must name the volume that was met, not just
// the body.
TEST_F(QueriesTest, AQueryFindsWhichVolumeOfABodyItMet) {
  engine::GameObject* enemy = Object("Enemy");
  auto* torso = enemy->AddComponent<engine::BoxCollider>();
  torso->SetCenter({0, 1, 0});
  engine::GameObject* arm = Object("Arm", Vector3(0), enemy);
  arm->transform().SetLocalPosition({2, 1, 0});
  auto* armBox = arm->AddComponent<engine::BoxCollider>();
  Body(enemy, true);

  engine::RaycastHit hit;
  // At x 2 the ray passes over the arm, which spans 1.5 to 2.5, and misses the torso, which ends
  // at 0.5.
  ASSERT_TRUE(engine::Physics::Raycast({2, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, armBox);
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, torso);
  ASSERT_TRUE(engine::Physics::SphereCast({2, 5, 0}, 0.1f, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, armBox);
  // An overlap answers with the arm's own object, although the body is on its parent.
  EXPECT_EQ(Names(engine::Physics::OverlapSphere({2, 1, 0}, 0.2f)), (std::vector<std::string>{"Arm"}));
}

// An overlap by layer keeps up with volumes that change layer or join a body between two
// queries, with no physics step in between: a crowd's enemy on layer 10 with a limb on 11.
TEST_F(QueriesTest, AnOverlapByLayerSeesLayersAndVolumesChangedSinceTheLastQuery) {
  engine::GameObject* enemy = Object("Enemy");
  enemy->SetLayer(10);
  enemy->AddComponent<engine::BoxCollider>();
  Body(enemy, true);
  Box("Crate", {0, 0, 1}, {1, 1, 1})->gameObject().SetLayer(10);
  // Takes a layer number, not a mask, and turns it into a single bit.
  auto find = [](uint32_t layer) { return Names(engine::Physics::OverlapSphere({0, 0, 0}, 3, engine::LayerMask{1u << layer})); };
  using List = std::vector<std::string>;
  EXPECT_EQ(find(10), (List{"Enemy", "Crate"}));
  EXPECT_EQ(find(11), List{});

  // Joins the body after queries have already run on both layers, so an answer remembered from
  // before would miss it.
  engine::GameObject* arm = Object("Arm", {0, 1, 0}, enemy);
  arm->SetLayer(11);
  arm->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(find(11), List{"Arm"}) << "a volume on a new layer joined the body";

  struct Row {
    const char* what;
    engine::GameObject* object;
    int layer;
    List ten, eleven;
  };
  engine::GameObject* crate = world.Find("Crate");
  // The rows build on each other. The crate leaves layer 10 first, then the enemy, which empties
  // it, and then the arm moves in. Answers keep the order in which the volumes were made, not the
  // order in which they changed layer: the crate moves to 11 after the arm was there and still
  // comes before it.
  const Row rows[] = {
      {"the crate moves to 11", crate, 11, {"Enemy"}, {"Crate", "Arm"}},
      {"the body's own volume moves to 11", enemy, 11, {}, {"Enemy", "Crate", "Arm"}},
      {"the arm moves to 10", arm, 10, {"Arm"}, {"Enemy", "Crate"}},
  };
  for (const Row& row : rows) {
    // No step follows the change; the query straight after must see it.
    row.object->SetLayer(row.layer);
    EXPECT_EQ(find(10), row.ten) << row.what;
    EXPECT_EQ(find(11), row.eleven) << row.what;
  }
}

// A layer with few objects is tested object by object, a crowded one through the broad phase:
// both find the same, and objects that leave or join between two queries are seen to.
TEST_F(QueriesTest, AnOverlapFindsTheSameOnASparseLayerAsOnACrowdedOne) {
  using List = std::vector<std::string>;
  // Thirty boxes 2 apart make the crowded layer. Around x 10 with radius 2.2 the faces of C4 and
  // C6 are 1.5 away, while those of C3 and C7 are 3.5 away.
  for (int i = 0; i < 30; ++i) Box("C" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1})->gameObject().SetLayer(10);
  // The faces of "Near" and "Far" are 1.5 and 4.5 from the centre, so only the first is within
  // 2.2.
  Box("Near", {10, 0, 2}, {1, 1, 1})->gameObject().SetLayer(11);
  Box("Far", {10, 0, 5}, {1, 1, 1})->gameObject().SetLayer(11);
  // A volume with a body among volumes without one, so the sparse layer holds both kinds.
  engine::GameObject* rider = Object("Rider", {11, 0, -1});
  rider->SetLayer(11);
  rider->AddComponent<engine::BoxCollider>();
  Body(rider, true);
  auto find = [](uint32_t mask) { return Names(engine::Physics::OverlapSphere({10, 0, 0}, 2.2f, engine::LayerMask{mask})); };
  EXPECT_EQ(find(1u << 10), (List{"C4", "C5", "C6"}));
  EXPECT_EQ(find(1u << 11), (List{"Near", "Rider"}));
  // Both layers in one mask give one list, in the order of making, with nothing twice.
  EXPECT_EQ(find((1u << 10) | (1u << 11)), (List{"C4", "C5", "C6", "Near", "Rider"}));

  world.Destroy(world.Find("Near"));
  world.Destroy(rider);
  Steps(1);
  // "Far" is still on the layer but out of reach, so the list is empty although the layer is not.
  EXPECT_EQ(find(1u << 11), List{});
  // Joins without a step before the next query, and must be found at once by the sparse mask and
  // by the mixed one.
  Box("Late", {10, 0, 1}, {1, 1, 1})->gameObject().SetLayer(11);
  EXPECT_EQ(find(1u << 11), List{"Late"});
  EXPECT_EQ(find((1u << 10) | (1u << 11)), (List{"C4", "C5", "C6", "Late"}));
}

TEST_F(QueriesTest, MeaninglessQueriesFindNothing) {
  Box("Crate", {0, 0, 5}, {1, 1, 1});
  engine::RaycastHit hit;
  // A direction of no length cannot be scaled to a unit vector, so the query has to answer with a
  // miss.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10, hit)) << "no direction";
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0, hit)) << "no length";
  EXPECT_FALSE(engine::Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 10, hit));
  // The same ray with a direction and the default length does hit the crate, so the misses above
  // come from their arguments and not from the scene.
  EXPECT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  {
    engine::World other;  // the running world now, and it has no physics
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The crate stands at exactly this point in the fixture's world, so an empty answer shows that
    // the query did not fall back to that world.
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 5}, 1).empty());
  }
  // Leaving the block destroyed the other world, and queries reach the fixture's world again.
  EXPECT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace shiftbot_test
