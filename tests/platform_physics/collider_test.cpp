// Collision volumes: their bounds, their triangles, their registered fields, broken meshes.
#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"

namespace shiftbot_test {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, EachVolumeReportsItsWorldBoundingBox) {
  // Position, quarter turn and double scale all differ from the defaults, so a bounding box that
  // left one of them out would come out wrong.
  engine::GameObject* o = Object("Thing", {1, 2, 3});
  o->transform().SetRotation(engine::math::Euler(0, 90, 0));
  o->transform().SetLocalScale({2, 2, 2});

  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize({2, 1, 4});
  box->SetCenter({0, 1, 0});
  // The centre (0, 1, 0) doubles to (0, 2, 0) and moves with the object to (1, 4, 3). The half
  // size (1, 0.5, 2) doubles to (2, 1, 4), and the quarter turn about y swaps x and z, giving (4,
  // 1, 2).
  EXPECT_TRUE(engine::math::Approximately(box->GetBounds().center, Vector3(1, 4, 3)));
  EXPECT_TRUE(engine::math::Approximately(box->GetBounds().extents, Vector3(4, 1, 2)));

  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.5f);
  EXPECT_TRUE(engine::math::Approximately(sphere->GetBounds().extents, Vector3(1, 1, 1)));

  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(0);  // along the object's x, which faces world z
  capsule->SetHeight(3);
  capsule->SetRadius(0.5f);
  // The height doubles to 6, so it reaches 3 each way along world z, while the doubled radius
  // gives 1 on the other axes.
  EXPECT_TRUE(engine::math::Approximately(capsule->GetBounds().extents, Vector3(1, 1, 3)));

  auto* mesh = o->AddComponent<engine::MeshCollider>();
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  const engine::Bounds b = mesh->GetBounds();
  // The triangle's legs double to 2 and turn by 90 degrees: local z ends up along world +x and
  // local x along world -z. The box is flat in y, as the mesh is.
  EXPECT_TRUE(engine::math::Approximately(b.Min(), Vector3(1, 2, 1)));
  EXPECT_TRUE(engine::math::Approximately(b.Max(), Vector3(3, 2, 3)));
}

TEST_F(ColliderTest, TrianglesOfRoundAndBoxVolumesFaceOutwards) {
  for (engine::ColliderShape::Kind kind :
       {engine::ColliderShape::Kind::Box, engine::ColliderShape::Kind::Sphere, engine::ColliderShape::Kind::Capsule}) {
    engine::ColliderShape shape;
    shape.kind = kind;
    shape.center = {0, 1, 0};
    std::vector<Vector3> v;
    std::vector<int> t;
    // The placement has no offset, turn or scale, so the vertices stay in the shape's own space
    // and can be compared with shape.center below.
    engine::AppendShapeTriangles(shape, {{0, 0, 0}, engine::math::Identity(), {1, 1, 1}}, v, t);
    // Without this an empty list would pass, as the loop would have nothing to check.
    ASSERT_FALSE(t.empty());
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
      const Vector3 n = glm::cross(b - a, c - a);
      // The cross product follows the order of the corners. In a convex shape it points outwards
      // when it agrees with the line from the shape's centre to the triangle's centre; two swapped
      // corners would make the product negative.
      EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - shape.center), 0) << "triangle " << i / 3;
    }
  }
}

TEST_F(ColliderTest, VolumesAndBodiesAreRegisteredWithTheirFieldsAndCopied) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  // Lists are compared whole, so a field that is added, renamed or moved in its type's
  // registration must be changed here too.
  const Case cases[] = {
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
      {"MeshCollider", {"isTrigger", "vertices", "triangles"}},
      {"RigidBody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints", "friction"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const engine::FieldInfo* f : type->AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, c.fields);
  }

  // Every value set on the template differs from what a new component would be expected to hold,
  // so the copy must have taken it over.
  engine::GameObject* bullet = world.CreateTemplate("Bullet");
  auto* sphere = bullet->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.1f);
  sphere->SetTrigger(true);
  auto* body = bullet->AddComponent<engine::RigidBody>();
  body->SetMass(0.2f);
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidBodyConstraints::FreezeRotation);

  engine::GameObject* copy = world.Instantiate(*bullet, {0, 1, 0}, engine::math::Identity());
  auto* copiedSphere = copy->GetComponent<engine::SphereCollider>();
  auto* copiedBody = copy->GetComponent<engine::RigidBody>();
  EXPECT_EQ(copiedSphere->Radius(), 0.1f);
  EXPECT_TRUE(copiedSphere->IsTrigger());
  EXPECT_EQ(copiedBody->Mass(), 0.2f);
  EXPECT_FALSE(copiedBody->UseGravity());
  EXPECT_TRUE(copiedBody->FreezeRotation());
  EXPECT_TRUE(copiedBody->IsSimulated());
  EXPECT_FALSE(body->IsSimulated()) << "templates stay out of the simulation";
  // The copy's volume belongs to the copy's own body, not to the template's.
  EXPECT_EQ(copiedSphere->AttachedRigidBody(), copiedBody);
  // Only the copy's sphere is counted; the template's never enters the physics world.
  EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(ColliderTest, ABrokenMeshSaysWhatIsWrongAndCollidesWithNothing) {
  // An empty mesh (as made by code before its triangles are set) is quiet.
  {
    engine::LogCapture log;
    Object("Empty")->AddComponent<engine::MeshCollider>();
    EXPECT_TRUE(log.Texts().empty());
  }
  struct Case {
    std::vector<int> triangles;
    std::string error;
  };
  // With three vertices the valid indices are 0 to 2, so 5 is out of range. The other row has a
  // sound pair of indices but no third one.
  const Case cases[] = {
      {{0, 1}, "MeshCollider of Level/Terrain has 2 triangle indices, not a multiple of 3"},
      {{0, 1, 5}, "MeshCollider of Level/Terrain has a triangle index 5 outside its 3 vertices"},
  };
  for (const Case& c : cases) {
    // The parent is there for the message, which names the object by its path, Level/Terrain.
    engine::GameObject* level = Object("Level");
    engine::GameObject* terrain = Object("Terrain", Vector3(0), level);
    auto* mesh = terrain->AddComponent<engine::MeshCollider>();
    engine::LogCapture log;
    mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}}, c.triangles);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.error});
    // The point (-4, 0) lies inside the triangle that the three vertices span, so this ray would
    // hit if the broken mesh had been built after all.
    EXPECT_FALSE(engine::Physics::Raycast({-4, 1, 0}, {0, -1, 0}, 5));
    // Takes the terrain along with it, so the next case starts without the old pair.
    world.Destroy(level);
    Steps(1);
  }
}

}  // namespace
}  // namespace shiftbot_test
