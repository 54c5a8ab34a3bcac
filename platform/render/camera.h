#pragma once
// A camera: a perspective view from its object along the object's forward axis (+Z). The camera
// of the active object tagged "MainCamera" is the one that draws; every enabled camera counts for
// visibility.
#include "platform/core/math.h"
#include "platform/render/frustum.h"
#include "platform/scene/component.h"

namespace engine {

class Camera : public Component {
  ENGINE_TYPE(Camera, Component)
 public:
  float FieldOfView = 60;  // vertical, degrees
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000;
  Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};
  int Depth = 0;  // cameras draw in increasing depth

  static void Describe(TypeBuilder<Camera>& t);

  // The enabled camera on the first active object tagged "MainCamera"; null when there is none.
  static Camera* Main();
  static Camera* Main(const World& world);
  // The same, found once a frame: for code that asks for it once per object each frame (a
  // camera made main later in the frame counts from the next one).
  static Camera* MainOfFrame();

  // Width over height of what the camera draws into: the current screen mode.
  static float ScreenAspect();

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
  Matrix4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }
  Frustum ViewFrustum(float aspect) const { return Frustum::FromViewProjection(ViewProjection(aspect)); }

  // A world point in viewport units: x and y in 0..1 from the bottom left, z the distance in
  // front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;
  // The same in pixels of the current screen mode.
  Vector3 WorldToScreenPoint(Vector3 world) const;

 protected:
  void OnEnable() override;
};

}  // namespace engine
