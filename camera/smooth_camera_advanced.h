#pragma once
// The follow camera of the robot form, on the main camera's object. Every frame it applies its
// input bindings to its clamped distance, height and pans; every physics step it moves towards
// a point behind and above its target and turns to look at a point on the target (its upper
// body, lookAtOffset). The wanted point stays groundClearance above the ground under it, and
// the bumper (collision avoidance), cast from the upper body, brings it in front of whatever
// blocks the view. Where that would leave the camera closer than minDistance, it looks for a
// clear view higher up, over the obstacle. The smoothed move never takes the camera behind an
// obstacle or closer than minDistance: then it goes straight to the clear point. After every
// frame's moves a camera without a clear view (its target placed elsewhere) goes there too.
// Aiming disables it while the camera hangs from the gun anchor.
#include <vector>

#include "camera/camera_control.h"
#include "camera/limited_values.h"
#include "platform/core/math.h"
#include "platform/packages/camera_bumper/camera_bumper.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"

namespace game {

class SmoothCameraAdvanced : public engine::Behaviour {
  ENGINE_TYPE(SmoothCameraAdvanced, engine::Behaviour)
 public:
  enum class MovementType { Instant, LinearInterpolation, SphericalLinearInterpolation };

  // Set with the scene content.
  engine::Ref<engine::GameObject> target;
  // Corrects the wanted position; when not set, the bumper on the camera's own object.
  engine::Ref<engine::CameraBumper> bumper;
  std::vector<CameraControl> controls = DefaultControls();
  engine::Vector3 lookAtOffset{0};
  MovementType rotationType = MovementType::SphericalLinearInterpolation;
  MovementType translationType = MovementType::SphericalLinearInterpolation;
  LimitedFloat distance{3, 1, 10};
  LimitedFloat height{1, 1, 5};
  LimitedFloat panX{0, -1, 1};
  LimitedFloat panY{0, 0, 2};
  float damping = 5;
  float rotationDamping = 10;
  float minDistance = 1;         // metres from the upper body, at the least
  float groundClearance = 0.3f;  // metres above the ground under the camera, at the least

  // The camera of the scene: the first one found, or one added to the main camera; null when
  // there is no main camera either.
  static SmoothCameraAdvanced* Instance();
  // The bindings a newly set-up camera gets: the wheel zooms, lifts and pans up; the arrows pan.
  static std::vector<CameraControl> DefaultControls();

  engine::GameObject* Target() const { return target.Get(); }
  // The old target leaves the bumper's ignore list, the new one joins it.
  void SetTarget(engine::GameObject* node);
  engine::Vector3 RuntimeOffset() const { return {panX.Current(), panY.Current(), 0}; }

  // Follows `node`; with the bumper's companion on it, height, distance and look-at point come
  // from its visual size and both pans go back to 0.
  void FocusOn(engine::GameObject* node);
  void UpdateControls();
  void UpdateCameraPosition();

  static void Describe(engine::TypeBuilder<SmoothCameraAdvanced>& t);

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  // The camera's own object, taken (and ignored by the bumper) on first use.
  engine::Transform& CameraNode();

  // Where the camera meets the collision-avoidance package.
  engine::CameraBumper* Bumper();
  void BumperIgnore(engine::GameObject* node, bool ignore);
  // The bumper's clear point from `from` towards `wanted` (`wanted` without a bumper).
  engine::Vector3 ClearFrom(engine::Vector3 from, engine::Vector3 wanted, float radius = -1);
  // `point` raised to groundClearance over the ground under it, when it is lower.
  engine::Vector3 AboveGround(engine::Vector3 point, float lookHeight);
  // Where to stand to see `look`: `wanted` as the bumper leaves it, or a point above it when
  // that is closer than minDistance.
  engine::Vector3 ClearView(engine::Vector3 look, engine::Vector3 wanted);
  engine::Vector3 ClearViewWith(engine::Vector3 look, engine::Vector3 wanted, float radius, float& distance);
  bool LineClear(engine::Vector3 from, engine::Vector3 to);
  // The full height of the node's visual bounds, when it carries the package's companion.
  bool VisualHeight(engine::GameObject* node, float& height) const;

  engine::Ref<engine::GameObject> cameraNode_;
};

ENGINE_ENUM_NAMES(SmoothCameraAdvanced::MovementType, "Instant", "LinearInterpolation", "SphericalLinearInterpolation")

}  // namespace game
