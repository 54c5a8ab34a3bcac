/*
 * Finds the camera a world is seen through and does the view mathematics for it. World points go
 * through ViewMatrix, then ProjectionMatrix, then the divide by w, and end as viewport units or
 * pixels. Enabling a camera enters it in the world's RenderScene, which the once-a-frame lookup
 * also goes through.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/application.h"
#include "platform/render/render_scene.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("FieldOfView", &Camera::FieldOfView);
  t.Field("NearClipPlane", &Camera::NearClipPlane);
  t.Field("FarClipPlane", &Camera::FarClipPlane);
  t.Field("BackgroundColor", &Camera::BackgroundColor);
  t.Field("Depth", &Camera::Depth);
}

Camera* Camera::Main() {
  World* world = World::CurrentOrNull();
  return world ? Main(*world) : nullptr;
}

Camera* Camera::MainOfFrame() {
  World* world = World::CurrentOrNull();
  return world ? RenderScene::Of(*world).MainCameraOfFrame(*world) : nullptr;
}

// A tagged object without an enabled camera doesn't end the search: the next tagged object is
// tried.
Camera* Camera::Main(const World& world) {
  for (GameObject* object : world.FindAllWithTag("MainCamera"))
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->IsActiveAndEnabled()) return camera;
  return nullptr;
}

float Camera::ScreenAspect() {
  const ScreenMode& mode = SystemInfo::CurrentScreenMode();
  // A screen without height counts as square.
  return mode.height > 0 ? float(mode.width) / float(mode.height) : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
  // The inverse of the camera's placement without scale.
  const Transform& t = transform();
  Matrix4 placement = glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(placement);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  // Left-handed: the camera looks along +Z, depth maps to -1..1 (OpenGL's clip space).
  float fov = math::Clamp(FieldOfView, 1.0f, 179.0f) * math::kDeg2Rad;
  // Keeps 0 < near < far, as the projection divides by their difference: near 0.3 with far 0.1
  // gives far 0.3003.
  float nearPlane = std::max(NearClipPlane, 1e-4f);
  float farPlane = std::max(FarClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspect) const {
  Vector4 view = ViewMatrix() * Vector4(world, 1);
  Vector4 clip = ProjectionMatrix(aspect) * view;
  // In this projection w is the distance along the view axis, so a point in the camera's own plane
  // would divide by zero.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const ScreenMode& mode = SystemInfo::CurrentScreenMode();
  Vector3 v = WorldToViewportPoint(world, ScreenAspect());
  return {v.x * mode.width, v.y * mode.height, v.z};
}

void Camera::OnEnable() { RenderScene::Of(world()).Track(*this); }

ENGINE_REGISTER(Camera);

}  // namespace engine
