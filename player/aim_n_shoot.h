#pragma once
// The robot's aim and shoot. A "Zoom" press toggles between the third-person view and the
// over-the-shoulder aiming view: the camera then hangs from the gun anchor, the spine and the
// anchor bend with the touch pad's up and down, the robot turns with its sideways swipe, and
// each "Fire" press sends one pooled bullet towards what the aiming ray finds (the crosshair
// turns red over a target). Ammunition is finite (kept in the preference "Bullets") or infinite.
// There is one in play; its static Aiming and CurrentBullets are how other components see it.
#include "camera/smooth_camera_advanced.h"
#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"
#include "player/aim_records.h"
#include "player/input_value.h"

namespace game {

class aimNshoot : public engine::Behaviour {
  ENGINE_TYPE(aimNshoot, engine::Behaviour)
 public:
  // Set with the scene content.
  engine::Ref<engine::GameObject> _TPS;  // shown in the third-person view
  bool UseSwipe = true;                  // swiping turns the robot also when not aiming
  AimInfo _aim;
  ShootInfo _shoot;
  SidewayLook _sidewayLook;
  UpDownLook _updownLook;
  TPSCamera _tpsCamera;
  engine::Ref<engine::GameObject> Change_button;  // the form-change button, hidden while aiming

  // Written by aimNshootInput every frame.
  InputValue _inputs;

  // The one in play: the first one made.
  static aimNshoot* Instance();
  static bool Aiming();
  static void SetAiming(bool aiming);
  static int CurrentBullets();
  static bool InfiniteBullets();  // the one in play never runs out
  static void SetCurrentBullets(int bullets);

  bool IsAiming() const { return isAiming; }
  float LookAngle() const { return Y; }
  engine::Image* CrosshairImage() const { return Crosshair.Get(); }

  static void Describe(engine::TypeBuilder<aimNshoot>& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void SwitchView();
  void LookUpDown();
  void LookSideways();
  // This frame's share of a smoothed swipe; `smoothed` keeps the speed between frames.
  static float SmoothedSwipe(float& smoothed, float moved, float lerpSpeed);
  static constexpr float kSwipeFrame = 1.0f / 60;
  void Shoot();
  void Fire(engine::Vector3 aimPoint);
  engine::GameObject* CameraObject() const;

  engine::Ref<engine::Animator> anim_;
  bool isAiming = false;
  bool isShooting = false;
  engine::Ref<SmoothCameraAdvanced> _cam;
  engine::Ref<engine::Image> Crosshair;
  engine::Vector3 SidewayRotationAngle{0};
  float Y = 0;
  float mouseY = 0;  // the smoothed swipes, as movement per 1/60 s
  float mouseX = 0;
};

}  // namespace game
