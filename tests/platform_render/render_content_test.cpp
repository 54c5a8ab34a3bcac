// Rendering components as content describes them: meshes by name, material lists, cameras and
// lights with their fields.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

TEST(RenderContentTest, ALevelPieceLoadsWithItsMeshMaterialsCameraAndLight) {
  World world;
  // Cleared first, so that the check after loading counts just the problems of this scene, such as
  // a field that could not be read.
  Content::ResetProblemCount();
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [
    {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {
        "Mesh": "Capsule",
        "Materials": [{"Name": "Paint", "Color": "#ff8000", "Texture": "Robots/Plates"}, {"Color": [0, 0, 1]}]}}]},
    {"name": "Lizard", "components": [{"type": "SkinnedMeshRenderer", "fields": {"CastShadows": false}}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
        "FieldOfView": 45, "FarClipPlane": 300, "BackgroundColor": "#102030"}}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"Intensity": 1.2, "Shadows": false}}]}
  ]})", "piece.json"));
  EXPECT_EQ(Content::ProblemCount(), 0);

  auto* body = world.Find("Body")->GetComponent<MeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Mesh, PrimitiveMesh::Capsule);
  ASSERT_EQ(body->MaterialCount(), 2);
  // With two materials in the list, the single getter gives the first one.
  EXPECT_EQ(body->GetMaterial().Name, "Paint");
  EXPECT_EQ(body->GetMaterial().Texture, "Robots/Plates");
  // The green byte of #ff8000 is 80 in hexadecimal, 128 of 255, or about 0.502.
  EXPECT_NEAR(body->GetMaterial().Tint.g, 128 / 255.0f, 1e-3f);
  // The colour is written as three numbers in the content, and the missing alpha is filled in as
  // 1, so the material comes out opaque.
  EXPECT_EQ(body->GetMaterials()[1].Tint, (Color{0, 0, 1, 1}));

  // Asked for by the base class, though the object carries a SkinnedMeshRenderer: code that
  // handles renderers need not know which kind it has. The cast below confirms that the kind named
  // in the content was created.
  auto* lizard = world.Find("Lizard")->GetComponent<Renderer>();
  ASSERT_NE(dynamic_cast<SkinnedMeshRenderer*>(lizard), nullptr) << "found as a renderer of any kind";
  EXPECT_FALSE(lizard->CastShadows);

  // Looked up without a name; the scene's one camera sits on an object tagged MainCamera.
  Camera* camera = Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->FieldOfView, 45);
  EXPECT_FLOAT_EQ(camera->FarClipPlane, 300);
  auto* sun = world.Find("Sun")->GetComponent<Light>();
  EXPECT_FLOAT_EQ(sun->Intensity, 1.2f);
  EXPECT_FALSE(sun->Shadows);
  EXPECT_LT(sun->Direction().y, 0) << "tilted down by 50 degrees, the light shines downwards";
}

}  // namespace
