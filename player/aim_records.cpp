// The editable fields of the aim-and-shoot settings, as the scene content names them.
#include "player/aim_records.h"

#include "platform/scene/register.h"

namespace game {

// Each string is the key under which the scene content holds a value, and the pointer beside it is
// the member that receives it. A member can be renamed in C++ alone, but a changed string no
// longer matches content written with the old one.
void AimInfo::Describe(engine::TypeBuilder<AimInfo>& t) {
  t.Field("CameraPosition", &AimInfo::CameraPosition);
  t.Field("Gun", &AimInfo::Gun);
}

void ShootInfo::Describe(engine::TypeBuilder<ShootInfo>& t) {
  t.Field("FPS", &ShootInfo::FPS);
  t.Field("RaycastPoint", &ShootInfo::RaycastPoint);
  t.Field("RaycastDistance", &ShootInfo::RaycastDistance);
  t.Field("Mask", &ShootInfo::Mask);
  t.Field("Crosshair", &ShootInfo::Crosshair);
  t.Field("InfiniteBullets", &ShootInfo::InfiniteBullets);
  t.Field("CurrentBullets", &ShootInfo::CurrentBullets);
  t.Field("MuzzleFlash", &ShootInfo::MuzzleFlash);
  t.Field("Bullet", &ShootInfo::Bullet);
  // The one field here with declared bounds; the default of 1000 lies inside them.
  t.Field("BulletShootForce", &ShootInfo::BulletShootForce).Range(500, 3000);
  t.Field("SpawnPosition", &ShootInfo::SpawnPosition);
  t.Field("DamageAmount", &ShootInfo::DamageAmount);
}

// Turns the axis setting into a unit vector. The spine and camera axes of UpDownLook use the same
// enum, so a change to this mapping concerns them as well as the sideways turn.
engine::Vector3 SidewayLook::Axis(RotationAxis axis) {
  switch (axis) {
    case RotationAxis::X: return engine::math::Right();
    case RotationAxis::Y: return engine::math::Up();
    case RotationAxis::Z: return engine::math::Forward();
  }
  // Reached only by a value outside the enum, such as 3 cast to it. Up is also what the default
  // `_axis`, Y, gives.
  return engine::math::Up();
}

void SidewayLook::Describe(engine::TypeBuilder<SidewayLook>& t) {
  t.Field("_axis", &SidewayLook::_axis);
  t.Field("rotationSpeed", &SidewayLook::rotationSpeed);
  t.Field("LerpSpeed", &SidewayLook::LerpSpeed);
}

void UpDownLook::Describe(engine::TypeBuilder<UpDownLook>& t) {
  t.Field("_axisSpine", &UpDownLook::_axisSpine);
  t.Field("MiddleSpine", &UpDownLook::MiddleSpine);
  t.Field("AimVector", &UpDownLook::AimVector);
  t.Field("rotationSpeed", &UpDownLook::rotationSpeed);
  t.Field("LerpSpeed", &UpDownLook::LerpSpeed);
  t.Field("_axisCam", &UpDownLook::_axisCam);
  t.Field("CameraOffset", &UpDownLook::CameraOffset);
  t.Field("ClampY", &UpDownLook::ClampY);
  t.Field("useInverseCamRotation", &UpDownLook::useInverseCamRotation);
}

void TPSCamera::Describe(engine::TypeBuilder<TPSCamera>& t) { t.Field("TPSCameraPosition", &TPSCamera::TPSCameraPosition); }

ENGINE_REGISTER_RECORD(AimInfo);
ENGINE_REGISTER_RECORD(ShootInfo);
ENGINE_REGISTER_RECORD(SidewayLook);
ENGINE_REGISTER_RECORD(UpDownLook);
ENGINE_REGISTER_RECORD(TPSCamera);

}  // namespace game
