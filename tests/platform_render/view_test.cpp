// Cameras and their view volumes: which camera is the main one, where points land on screen,
// and which boxes a view volume takes in.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/application.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { SystemInfo::SetCurrentScreenMode({1280, 720, 60, false}); }
  Camera* AddCamera(const char* name, const char* tag = "MainCamera") {
    GameObject* o = world.CreateObject(name);
    o->SetTag(tag);
    return o->AddComponent<Camera>();
  }
  World world;
};

TEST_F(ViewTest, TheMainCameraIsTheEnabledOneOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr) << "no camera at all";
  Camera* other = AddCamera("Minimap", "Untagged");
  EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
  Camera* first = AddCamera("First");
  Camera* second = AddCamera("Second");
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second) << "a disabled camera is passed over";
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr) << "a camera on an inactive object is passed over";
  (void)other;
}

TEST_F(ViewTest, WorldPointsLandOnScreenWithXRightAndYUp) {
  Camera* camera = AddCamera("Camera");
  camera->transform().SetPosition({0, 1, -10});
  Vector3 centre = camera->WorldToViewportPoint({0, 1, 0}, Camera::ScreenAspect());
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // Where a point off the centre lands: -1 left of / below the centre, +1 right of / above it.
  struct Row {
    Vector3 world;
    int x, y;
  };
  for (Row row : {Row{{2, 1, 0}, 1, 0}, Row{{-2, 1, 0}, -1, 0}, Row{{0, 3, 0}, 0, 1}, Row{{0, -1, 0}, 0, -1}}) {
    Vector3 v = camera->WorldToViewportPoint(row.world, Camera::ScreenAspect());
    auto side = [](float t) { return std::fabs(t - 0.5f) < 1e-5f ? 0 : (t > 0.5f ? 1 : -1); };
    EXPECT_EQ(side(v.x), row.x) << row.world.x << "," << row.world.y;
    EXPECT_EQ(side(v.y), row.y) << row.world.x << "," << row.world.y;
  }
  // Pixels of the screen mode; a point behind the camera has a negative distance.
  Vector3 pixel = camera->WorldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(pixel.x, 640.0f, 1e-3f);
  EXPECT_NEAR(pixel.y, 360.0f, 1e-3f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 1, -20}).z, 0);
  // Turned to look along +X, a point on +X is straight ahead.
  camera->transform().SetEulerAngles({0, 90, 0});
  Vector3 ahead = camera->WorldToViewportPoint({10, 1, -10}, Camera::ScreenAspect());
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
}

TEST_F(ViewTest, TheViewVolumeTakesInWhatIsInFrontBetweenTheClipPlanes) {
  Camera* camera = AddCamera("Camera");
  camera->FieldOfView = 60;
  camera->NearClipPlane = 0.5f;
  camera->FarClipPlane = 100;
  Frustum view = camera->ViewFrustum(16.0f / 9.0f);
  auto box = [](Vector3 centre, float half) { return Aabb{centre - Vector3(half), centre + Vector3(half)}; };
  struct Row {
    const char* what;
    Aabb box;
    bool inside;
  };
  // At distance 10 the view is about 5.8 high and 10.3 wide on each side of the centre.
  const Row rows[] = {
      {"straight ahead", box({0, 0, 10}, 1), true},
      {"behind the camera", box({0, 0, -10}, 1), false},
      {"far to the left", box({-30, 0, 10}, 1), false},
      {"far to the right", box({30, 0, 10}, 1), false},
      {"just inside the right edge", box({11, 0, 10}, 1), true},
      {"above the top", box({0, 9, 10}, 1), false},
      {"beyond the far plane", box({0, 0, 150}, 1), false},
      {"straddling the far plane", box({0, 0, 100}, 2), true},
      {"between camera and near plane", box({0, 0, 0.2f}, 0.1f), false},
      {"around the camera", box({0, 0, 0}, 5), true},
  };
  for (const Row& row : rows) EXPECT_EQ(view.Intersects(row.box), row.inside) << row.what;
  EXPECT_TRUE(view.Contains({0, 0, 50}));
  EXPECT_FALSE(view.Contains({0, 0, 0}));
}

TEST(AabbTest, ATurnedAndScaledBoxIsEnclosedTightly) {
  Aabb unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  Matrix4 m = glm::translate(Matrix4(1), Vector3(10, 0, 0)) * glm::mat4_cast(math::Euler(0, 45, 0)) *
              glm::scale(Matrix4(1), Vector3(2, 4, 2));
  Aabb b = unit.Transformed(m);
  float half = std::sqrt(2.0f);  // a 2 x 2 square turned 45 degrees
  EXPECT_NEAR(b.min.x, 10 - half, 1e-4f);
  EXPECT_NEAR(b.max.x, 10 + half, 1e-4f);
  EXPECT_NEAR(b.min.y, -2, 1e-4f);
  EXPECT_NEAR(b.max.y, 2, 1e-4f);
  EXPECT_NEAR(b.max.z, half, 1e-4f);
}

}  // namespace
