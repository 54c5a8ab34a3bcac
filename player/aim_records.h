#pragma once
// The settings groups of the robot's aim and shoot, edited with the component.
#include "platform/core/math.h"
#include "platform/effects/particle_effect.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

// The aiming view: where the camera hangs, and the gun shown only while aiming.
struct AimInfo {
  ENGINE_RECORD(AimInfo)
  engine::Ref<engine::GameObject> CameraPosition;
  engine::Ref<engine::GameObject> Gun;

  static void Describe(engine::TypeBuilder<AimInfo>& t);
};

struct ShootInfo {
  ENGINE_RECORD(ShootInfo)
  engine::Ref<engine::GameObject> FPS;           // the aiming view's objects
  engine::Ref<engine::GameObject> RaycastPoint;  // its forward axis is the aim direction
  float RaycastDistance = 100;
  engine::LayerMask Mask;  // what the aiming ray and the bullets treat as targets
  engine::Ref<engine::GameObject> Crosshair;
  bool InfiniteBullets = false;
  int CurrentBullets = 100;
  engine::Ref<engine::ParticleEffect> MuzzleFlash;
  engine::Ref<engine::GameObject> Bullet;  // the template fired
  float BulletShootForce = 1000;           // 500..3000
  engine::Ref<engine::GameObject> SpawnPosition;
  float DamageAmount = 0;

  static void Describe(engine::TypeBuilder<ShootInfo>& t);
};

struct SidewayLook {
  ENGINE_RECORD(SidewayLook)
  // World unit axes: right, up, forward.
  enum class RotationAxis { X, Y, Z };
  RotationAxis _axis = RotationAxis::Y;
  float rotationSpeed = 1;
  float LerpSpeed = 0.5f;

  static engine::Vector3 Axis(RotationAxis axis);
  static void Describe(engine::TypeBuilder<SidewayLook>& t);
};
ENGINE_ENUM_NAMES(SidewayLook::RotationAxis, "X", "Y", "Z")

struct UpDownLook {
  ENGINE_RECORD(UpDownLook)
  SidewayLook::RotationAxis _axisSpine = SidewayLook::RotationAxis::Y;
  engine::Ref<engine::GameObject> MiddleSpine;
  engine::Vector3 AimVector{0, -8, 17};  // the spine bone's local rotation while aiming, degrees
  float rotationSpeed = 0.5f;            // degrees of look per unit of smoothed touch pad, per frame
  float LerpSpeed = 0.5f;
  SidewayLook::RotationAxis _axisCam = SidewayLook::RotationAxis::Y;
  engine::Vector3 CameraOffset{0, -25, 0};  // the camera anchor's local rotation, degrees
  engine::Vector2 ClampY{0, 30};            // limits of the look angle
  bool useInverseCamRotation = true;

  static void Describe(engine::TypeBuilder<UpDownLook>& t);
};

// Where the follow camera looks in the third-person view.
struct TPSCamera {
  ENGINE_RECORD(TPSCamera)
  engine::Ref<engine::GameObject> TPSCameraPosition;

  static void Describe(engine::TypeBuilder<TPSCamera>& t);
};

}  // namespace game
