#include "camera/smooth_camera_advanced.h"

#include <algorithm>

#include "platform/packages/camera_bumper/visual_bounds.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
// FocusOn: the camera sits this much above and behind the top of the target.
constexpr float kFocusHeightMargin = 0.5f;
constexpr float kFocusDistanceMargin = 1;
// Update order: after the characters it follows (order 0).
constexpr int kFollowCameraOrder = 100;
// A view this far from the upper body (or the whole wanted distance, when shorter) is clear enough.
constexpr float kComfortDistance = 2;
// How much higher than the wanted point a clear view is looked for, in turn.
constexpr float kLifts[] = {0.75f, 1.5f, 2.5f, 3.5f};
// A camera this much further than the furthest point it follows from has lost its target.
constexpr float kReachMargin = 2;
// The sphere cast when the bumper's own touches something at the upper body already.
constexpr float kThinCastRadius = 0.05f;
// The ground under the camera is looked for from this far above the upper body, this far down.
constexpr float kGroundProbeLift = 0.5f;
constexpr float kGroundProbeLength = 50;

engine::Ref<SmoothCameraAdvanced> instance;
}  // namespace

SmoothCameraAdvanced* SmoothCameraAdvanced::Instance() {
  // The search below runs only while the remembered handle gives no object. A failed search stores
  // null, so the next call searches again.
  if (SmoothCameraAdvanced* known = instance.Get()) return known;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  SmoothCameraAdvanced* found = world->FindObjectOfType<SmoothCameraAdvanced>();
  if (!found)
    if (engine::GameObject* main = world->FindWithTag(kMainCameraTag)) found = main->AddComponent<SmoothCameraAdvanced>();
  instance = found;
  return found;
}

std::vector<CameraControl> SmoothCameraAdvanced::DefaultControls() {
  using Target = CameraControl::TargetEnum;
  using Mouse = CameraControl::MouseCodeEnum;
  // The three wheel bindings act together. With a wheel axis of 1 and a step of 0.02 s, distance
  // changes by 1 x 2 x 100 x 0.02 = 4, height by 2 and panY by 1, before clamping. An arrow key
  // moves panX by 1 per second, so crossing its default range of -1 to 1 takes two seconds.
  return {
      CameraControl(Target::Distance, Mouse::ScrollWheel, 2),
      CameraControl(Target::Height, Mouse::ScrollWheel, 1),
      CameraControl(Target::PanY, Mouse::ScrollWheel, 0.5f),
      CameraControl(Target::PanX, engine::KeyCode::LeftArrow, -1),
      CameraControl(Target::PanX, engine::KeyCode::RightArrow, 1),
  };
}

engine::Transform& SmoothCameraAdvanced::CameraNode() {
  if (!cameraNode_) {
    cameraNode_ = &gameObject();
    BumperIgnore(&gameObject(), true);
  }
  return cameraNode_->transform();
}

void SmoothCameraAdvanced::SetTarget(engine::GameObject* node) {
  // Removal comes before adding, so setting the same target again still ends with it on the ignore
  // list.
  if (engine::GameObject* previous = target.Get()) BumperIgnore(previous, false);
  target = node;
  if (node) BumperIgnore(node, true);
}

void SmoothCameraAdvanced::Awake() {
  // A target set with the scene content goes through FocusOn too, so its visual size, when known,
  // overrides the height, distance and look-at offset stored with the scene.
  if (engine::GameObject* editorTarget = target.Get()) FocusOn(editorTarget);
}

// The controls once a frame, so that a wheel notch counts once whatever the frame rate; the
// move once a physics step, after the target's.
void SmoothCameraAdvanced::Update() { UpdateControls(); }

// After every frame's moves (physics steps or none, paused or not): a camera left without a clear
// view of the target (the target placed elsewhere, a frame without a physics step) goes to the
// clear point at once.
void SmoothCameraAdvanced::LateUpdate() {
  engine::GameObject* followed = target.Get();
  if (!followed) return;
  const engine::Transform& t = followed->transform();
  engine::Transform& camera = CameraNode();
  const engine::Vector3 lookAt = t.TransformPoint(lookAtOffset + RuntimeOffset());
  const engine::Vector3 position = camera.Position();
  const float reach = glm::length(engine::Vector3(panX.Max(), height.Max(), distance.Max())) + kReachMargin;
  const float away = glm::length(position - lookAt);
  if (away >= minDistance && away <= reach && LineClear(lookAt, position) && AboveGround(position, lookAt.y) == position)
    return;
  const engine::Vector3 wanted = t.TransformPoint({panX.Current(), height.Current(), -distance.Current()});
  const engine::Vector3 clear = ClearView(lookAt, AboveGround(wanted, lookAt.y));
  camera.SetPosition(clear);
  camera.SetRotation(engine::math::LookRotation(lookAt - clear, t.Up()));
}

void SmoothCameraAdvanced::FixedUpdate() { UpdateCameraPosition(); }

void SmoothCameraAdvanced::FocusOn(engine::GameObject* node) {
  // 1. The new target, with the ignore-list update.
  SetTarget(node);
  // 2. Without the collision package's companion, the other settings keep their values.
  float h = 0;
  // The target has already changed at this point: a null node ends the following, and a node
  // without bounds is followed with the old settings.
  if (!node || !VisualHeight(node, h)) return;
  // 3.-6. Look at the top, sit above and behind it, no pan.
  lookAtOffset = {0, h, 0};
  // SetCurrent clamps to the limits. With the default ones, h = 1.8 gives height 2.3 and distance
  // 2.8, while h = 6 gives height 5 instead of 6.5 and distance 7.
  height.SetCurrent(h + kFocusHeightMargin);
  distance.SetCurrent(h + kFocusDistanceMargin);
  panY.SetCurrent(0);
  panX.SetCurrent(0);
}

void SmoothCameraAdvanced::UpdateControls() {
  using Target = CameraControl::TargetEnum;
  for (const CameraControl& control : controls) {
    const float v = control.Value();
    if (v == 0) continue;
    switch (control.Target()) {
      // The sum is a new clamped value with the same limits, so it has to be assigned back:
      // distance 9.5 plus 1 becomes 10 with the default maximum.
      case Target::Height: height = height + v; break;
      case Target::Distance: distance = distance + v; break;
      case Target::PanX: panX = panX + v; break;
      case Target::PanY: panY = panY + v; break;
      // Pivot has no quantity here, so such a binding changes nothing.
      case Target::Pivot: break;
    }
  }
}

void SmoothCameraAdvanced::UpdateCameraPosition() {
  engine::GameObject* followed = target.Get();
  if (!followed) return;
  const engine::Transform& t = followed->transform();
  engine::Transform& camera = CameraNode();
  const float dt = engine::Time::DeltaTime();
  // 1. Behind the target along its local z axis, above it and shifted sideways by the pan.
  engine::Vector3 wanted = t.TransformPoint({panX.Current(), height.Current(), -distance.Current()});
  const engine::Vector3 lookAt = t.TransformPoint(lookAtOffset + RuntimeOffset());
  // 2. Already there: neither position nor rotation changes.
  const engine::Vector3 current = camera.Position();
  if (engine::math::Approximately(wanted, current)) return;
  // 3. Above the ground, in front of whatever blocks the view of the upper body, and not too
  //    close to it (the bumper's correction comes whole).
  wanted = ClearView(lookAt, AboveGround(wanted, lookAt.y));
  // 4. Move; a smoothed step that would end behind an obstacle or too close goes to the clear
  //    point at once.
  const float moveFraction = engine::math::Clamp01(dt * damping);
  engine::Vector3 position = wanted;
  if (translationType == MovementType::LinearInterpolation) position = engine::math::Lerp(current, wanted, moveFraction);
  if (translationType == MovementType::SphericalLinearInterpolation)
    position = engine::math::Slerp(current, wanted, moveFraction);
  if (position != wanted && (glm::length(position - lookAt) < minDistance || !LineClear(lookAt, position) ||
                             AboveGround(position, lookAt.y) != position))
    position = wanted;
  camera.SetPosition(position);
  // 5.-6. Look at the offset point on the target, with the target's up.
  const engine::Quaternion wantedRotation = engine::math::LookRotation(lookAt - position, t.Up());
  // 7. Turn.
  const float turnFraction = engine::math::Clamp01(dt * rotationDamping);
  engine::Quaternion rotation = wantedRotation;
  if (rotationType == MovementType::LinearInterpolation)
    rotation = engine::math::Lerp(camera.Rotation(), wantedRotation, turnFraction);
  if (rotationType == MovementType::SphericalLinearInterpolation)
    rotation = engine::math::Slerp(camera.Rotation(), wantedRotation, turnFraction);
  camera.SetRotation(rotation);
}

engine::Vector3 SmoothCameraAdvanced::ClearFrom(engine::Vector3 from, engine::Vector3 wanted, float radius) {
  engine::CameraBumper* b = Bumper();
  engine::GameObject* followed = target.Get();
  if (!b || !followed || !b->IsActiveAndEnabled()) return wanted;
  CameraNode();
  return b->ClearPoint(from, *followed, cameraNode_.Get(), wanted, radius);
}

bool SmoothCameraAdvanced::LineClear(engine::Vector3 from, engine::Vector3 to) {
  return glm::length(ClearFrom(from, to) - to) < 1e-3f;
}

engine::Vector3 SmoothCameraAdvanced::AboveGround(engine::Vector3 point, float lookHeight) {
  engine::CameraBumper* b = Bumper();
  engine::GameObject* followed = target.Get();
  if (!b || !followed) return point;
  // Straight down from the height of the upper body (or the point, if higher): the first
  // volume that would block the view is the ground there.
  const engine::Vector3 from(point.x, std::max(point.y, lookHeight) + kGroundProbeLift, point.z);
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, engine::math::Down(), kGroundProbeLength,
                                                                    b->LayerMask, engine::QueryTriggers::Ignore)) {
    if (!b->Blocks(hit.gameObject(), *followed, cameraNode_.Get())) continue;
    if (point.y < hit.point.y + groundClearance) point.y = hit.point.y + groundClearance;
    break;
  }
  return point;
}

engine::Vector3 SmoothCameraAdvanced::ClearView(engine::Vector3 look, engine::Vector3 wanted) {
  // The bumper's own sphere; a thin one where that already touches something at the upper body
  // (the target pressed against a wall).
  float distance = 0;
  const engine::Vector3 clear = ClearViewWith(look, wanted, -1, distance);
  if (distance >= minDistance) return clear;
  float thinDistance = 0;
  const engine::Vector3 thin = ClearViewWith(look, wanted, kThinCastRadius, thinDistance);
  return thinDistance > distance ? thin : clear;
}

engine::Vector3 SmoothCameraAdvanced::ClearViewWith(engine::Vector3 look, engine::Vector3 wanted, float radius,
                                                    float& distance) {
  // 1. The wanted point as the bumper leaves it, when that is far enough.
  const engine::Vector3 first = ClearFrom(look, wanted, radius);
  distance = glm::length(first - look);
  if (distance >= std::min(glm::length(wanted - look), kComfortDistance) - 1e-3f) return first;
  // 2. Else higher up, over the obstacle, and nearer above the target (at last almost over its
  //    head, for a wall at its back): the first clear enough view, or the farthest one found.
  engine::Vector3 best = first;
  const engine::Vector3 behind = wanted - look;
  for (float lift : kLifts) {
    for (float pull : {1.0f, 0.5f, 0.1f}) {
      const engine::Vector3 flat(behind.x * pull, 0, behind.z * pull);
      const engine::Vector3 candidate = look + flat + engine::Vector3(0, std::max(behind.y, 0.0f) + lift, 0);
      const engine::Vector3 clear = ClearFrom(look, candidate, radius);
      const float d = glm::length(clear - look);
      if (d >= std::min(glm::length(candidate - look), kComfortDistance) - 1e-3f) {
        distance = d;
        return clear;
      }
      if (d > distance) {
        best = clear;
        distance = d;
      }
    }
  }
  return best;
}

engine::CameraBumper* SmoothCameraAdvanced::Bumper() {
  // A bumper found on this object is kept in the public field; while there is none, each call
  // looks again.
  if (!bumper) bumper = GetComponent<engine::CameraBumper>();
  return bumper.Get();
}

void SmoothCameraAdvanced::BumperIgnore(engine::GameObject* node, bool ignore) {
  engine::CameraBumper* b = Bumper();
  if (!b) return;
  if (ignore) b->AddIgnore(node);
  else b->RemoveIgnore(node);
}

bool SmoothCameraAdvanced::VisualHeight(engine::GameObject* node, float& height) const {
  const engine::VisualBounds* bounds = node->GetComponent<engine::VisualBounds>();
  // On false the caller's height is left untouched.
  if (!bounds) return false;
  height = bounds->WorldBounds().Size().y;
  return true;
}

void SmoothCameraAdvanced::Describe(engine::TypeBuilder<SmoothCameraAdvanced>& t) {
  t.Field("target", &SmoothCameraAdvanced::target);
  t.Field("bumper", &SmoothCameraAdvanced::bumper);
  t.Field("controls", &SmoothCameraAdvanced::controls);
  t.Field("lookAtOffset", &SmoothCameraAdvanced::lookAtOffset);
  t.Field("rotationType", &SmoothCameraAdvanced::rotationType);
  t.Field("translationType", &SmoothCameraAdvanced::translationType);
  t.Field("distance", &SmoothCameraAdvanced::distance);
  t.Field("height", &SmoothCameraAdvanced::height);
  t.Field("panX", &SmoothCameraAdvanced::panX);
  t.Field("panY", &SmoothCameraAdvanced::panY);
  t.Field("damping", &SmoothCameraAdvanced::damping);
  t.Field("rotationDamping", &SmoothCameraAdvanced::rotationDamping);
  t.Field("minDistance", &SmoothCameraAdvanced::minDistance);
  t.Field("groundClearance", &SmoothCameraAdvanced::groundClearance);
  // After the robot has moved in the same physics step.
  t.UpdateOrder(kFollowCameraOrder);
}

ENGINE_REGISTER(SmoothCameraAdvanced);

}  // namespace game
