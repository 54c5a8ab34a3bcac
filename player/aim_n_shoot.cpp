// The robot's aim and shoot: the toggle and the look every frame, the view switch after every
// update, the aiming ray and the shot every physics step.
#include "player/aim_n_shoot.h"

#include "platform/packages/pool/pools.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/time/clock.h"
#include "player/bullet.h"
#include "player/robot_names.h"

namespace game {

namespace {
engine::Ref<aimNshoot> instance;
constexpr int kInfiniteBullets = 100;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

aimNshoot* aimNshoot::Instance() { return instance.Get(); }
bool aimNshoot::Aiming() { return instance ? instance->isAiming : false; }
void aimNshoot::SetAiming(bool aiming) {
  if (instance) instance->isAiming = aiming;
}
int aimNshoot::CurrentBullets() { return instance ? instance->_shoot.CurrentBullets : 0; }
bool aimNshoot::InfiniteBullets() { return instance ? instance->_shoot.InfiniteBullets : false; }
void aimNshoot::SetCurrentBullets(int bullets) {
  if (instance) instance->_shoot.CurrentBullets = bullets;
}

void aimNshoot::Awake() {
  // The first one made stays the one in play.
  if (!instance) instance = this;
}

void aimNshoot::Start() {
  anim_ = GetComponent<engine::Animator>();
  _cam = SmoothCameraAdvanced::Instance();
  if (engine::GameObject* crosshair = _shoot.Crosshair.Get()) Crosshair = crosshair->GetComponent<engine::Image>();
}

void aimNshoot::OnEnable() {
  // 1. The follow camera looks at this robot again.
  if (SmoothCameraAdvanced* cam = SmoothCameraAdvanced::Instance()) cam->FocusOn(_tpsCamera.TPSCameraPosition.Get());
  // 2. The ammunition: a full load when infinite, else what the last session left.
  _shoot.CurrentBullets =
      _shoot.InfiniteBullets ? kInfiniteBullets : engine::Preferences::GetInt(robot::kBulletsKey, 0);
}

void aimNshoot::Update() {
  // 1.-2. A "Zoom" press toggles aiming; the form-change button waits while aiming.
  if (_inputs.Aim) {
    isAiming = !isAiming;
    Show(Change_button, !isAiming);
  }
  // 3. A "Fire" press waits for the next physics step while aiming (one press, one bullet).
  isShooting = isAiming && (_inputs.Fire || isShooting);
  // 4. The animation shows the stance.
  if (engine::Animator* a = anim_.Get()) a->SetBool(robot::kAim, isAiming);
}

void aimNshoot::LateUpdate() {
  SwitchView();
  if (isAiming) LookUpDown();
  if (UseSwipe || isAiming) LookSideways();
}

engine::GameObject* aimNshoot::CameraObject() const {
  if (SmoothCameraAdvanced* cam = _cam.Get()) return &cam->gameObject();
  return world().FindWithTag(robot::kMainCameraTag);
}

void aimNshoot::SwitchView() {
  // 1. The aiming view hangs the camera from the gun anchor; the third-person one frees it.
  Show(_shoot.FPS, isAiming);
  Show(_TPS, !isAiming);
  engine::GameObject* camera = CameraObject();
  if (isAiming) {
    if (SmoothCameraAdvanced* cam = _cam.Get()) cam->SetEnabled(false);
    if (camera && _aim.CameraPosition) {
      camera->transform().SetParent(&_aim.CameraPosition->transform(), false);
      camera->transform().SetLocalRotation(engine::math::Identity());
      camera->transform().SetLocalPosition(engine::Vector3(0));
    }
  } else {
    if (camera) camera->transform().SetParent(nullptr, true);
    if (SmoothCameraAdvanced* cam = _cam.Get()) cam->SetEnabled(true);
  }
  // 2. The gun in hand only while aiming.
  Show(_aim.Gun, isAiming);
}

// A swipe is this frame's movement. It is smoothed as a speed (movement per 1/60 s), so that
// the whole of a swipe turns the view by as much at any frame rate or frame length.
float aimNshoot::SmoothedSwipe(float& smoothed, float moved, float lerpSpeed) {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0) return 0;
  smoothed = engine::math::Lerp(smoothed, moved * kSwipeFrame / dt, dt * lerpSpeed);
  return smoothed * dt / kSwipeFrame;
}

void aimNshoot::LookUpDown() {
  const UpDownLook& look = _updownLook;
  // 1. The smoothed vertical swipe.
  const float swipe = SmoothedSwipe(mouseY, _inputs.TouchPadMouseY, look.LerpSpeed);
  // 2. The look angle, within its limits.
  Y = engine::math::Clamp(Y + swipe * look.rotationSpeed, look.ClampY.x, look.ClampY.y);
  // 3. The spine bends.
  if (engine::GameObject* spine = look.MiddleSpine.Get())
    spine->transform().SetLocalEulerAngles(look.AimVector + SidewayLook::Axis(look._axisSpine) * Y);
  // 4. The camera anchor follows, the other way round by default.
  engine::Vector3 c = SidewayLook::Axis(look._axisCam) * Y;
  if (look.useInverseCamRotation) c = -c;
  if (engine::GameObject* anchor = _aim.CameraPosition.Get())
    anchor->transform().SetLocalEulerAngles(look.CameraOffset + c);
}

void aimNshoot::LookSideways() {
  // 1. The smoothed sideways swipe.
  const float swipe = SmoothedSwipe(mouseX, _inputs.TouchPadMouseX, _sidewayLook.LerpSpeed);
  // 2.-3. The robot turns by it.
  SidewayRotationAngle =
      transform().LocalEulerAngles() + SidewayLook::Axis(_sidewayLook._axis) * swipe * _sidewayLook.rotationSpeed;
  transform().SetLocalEulerAngles(SidewayRotationAngle);
}

void aimNshoot::FixedUpdate() { Shoot(); }

void aimNshoot::Shoot() {
  // 1.-2. The crosshair only while aiming.
  if (!isAiming) {
    Show(_shoot.Crosshair, false);
    return;
  }
  Show(_shoot.Crosshair, true);
  if (engine::Animator* a = anim_.Get()) a->SetBool(robot::kShoot, isShooting);
  // 3. Out of bullets: the crosshair keeps its colour and nothing fires.
  if (_shoot.CurrentBullets <= 0) {
    isShooting = false;
    return;
  }
  engine::GameObject* rayPoint = _shoot.RaycastPoint.Get();
  if (!rayPoint) return;
  // 4.-5. What the aiming ray finds: red over a target, white over nothing.
  const engine::Vector3 origin = rayPoint->transform().Position();
  const engine::Vector3 forward = rayPoint->transform().Forward();
  engine::RaycastHit hit;
  engine::Vector3 aimPoint;
  const bool onTarget = engine::Physics::Raycast(origin, forward, _shoot.RaycastDistance, hit, _shoot.Mask);
  aimPoint = onTarget ? hit.point : origin + forward * _shoot.RaycastDistance;
  if (engine::Image* crosshair = Crosshair.Get())
    crosshair->color = onTarget ? engine::Color::Red() : engine::Color::White();
  // 6. The muzzle points at it.
  engine::GameObject* spawn = _shoot.SpawnPosition.Get();
  if (spawn) spawn->transform().LookAt(aimPoint);
  // 7. A waiting press fires.
  if (isShooting) Fire(aimPoint);
}

void aimNshoot::Fire(engine::Vector3 /*aimPoint*/) {
  engine::GameObject* spawn = _shoot.SpawnPosition.Get();
  engine::GameObject* original = _shoot.Bullet.Get();
  // 5. The press is taken whatever comes of it.
  isShooting = false;
  if (!spawn || !original) return;
  // 1. The flash at the muzzle.
  if (engine::ParticleEffect* flash = _shoot.MuzzleFlash.Get()) flash->Play();
  // 2.-4. A pooled bullet aimed like the muzzle, pushed once along its forward axis.
  engine::GameObject* bullet =
      engine::Pools::Spawn(robot::kBulletPool, *original, spawn->transform().Position(), spawn->transform().Rotation());
  if (!bullet) return;
  if (Bullet* b = bullet->GetComponent<Bullet>()) {
    b->TargetLayer = _shoot.Mask;
    b->DamageAmount = _shoot.DamageAmount;
  }
  if (engine::RigidBody* body = bullet->GetComponent<engine::RigidBody>())
    body->AddForce(bullet->transform().Forward() * _shoot.BulletShootForce);
  // 6. Finite ammunition counts down and is kept.
  if (!_shoot.InfiniteBullets) {
    _shoot.CurrentBullets -= 1;
    engine::Preferences::SetInt(robot::kBulletsKey, _shoot.CurrentBullets);
    engine::Preferences::Save();
  }
}

void aimNshoot::Describe(engine::TypeBuilder<aimNshoot>& t) {
  t.Field("_TPS", &aimNshoot::_TPS);
  t.Field("UseSwipe", &aimNshoot::UseSwipe);
  t.Field("_aim", &aimNshoot::_aim);
  t.Field("_shoot", &aimNshoot::_shoot);
  t.Field("_sidewayLook", &aimNshoot::_sidewayLook);
  t.Field("_updownLook", &aimNshoot::_updownLook);
  t.Field("_tpsCamera", &aimNshoot::_tpsCamera);
  t.Field("Change_button", &aimNshoot::Change_button);
}

ENGINE_REGISTER(aimNshoot);

}  // namespace game
