/*
 * Each fixed step first adds the input bindings' amounts to the clamped quantities and then places
 * the camera from them, so input counts in the step it is read. The wanted position is built in
 * the target's local space, corrected by the bumper and approached by a damped fraction; the
 * rotation is then computed from the position just reached. FocusOn switches the target and
 * derives height, distance and look-at point from its visual bounds. Where there is a bumper, the
 * target and the camera's own object go on its ignore list.
 */
#include "camera/smooth_camera_advanced.h"

#include "platform/packages/camera_bumper/visual_bounds.h"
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

void SmoothCameraAdvanced::FixedUpdate() {
  UpdateControls();
  UpdateCameraPosition();
}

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
  // Fetched before BumperPosition runs, because that reads cameraNode_ directly and relies on it
  // being filled in here.
  engine::Transform& camera = CameraNode();
  const float dt = engine::Time::DeltaTime();
  // 1. Behind the target along its local z axis, above it and shifted sideways by the pan.
  engine::Vector3 wanted = t.TransformPoint({panX.Current(), height.Current(), -distance.Current()});
  // 2. Already there: neither position nor rotation changes.
  const engine::Vector3 current = camera.Position();
  if (engine::math::Approximately(wanted, current)) return;
  // 3. In front of whatever blocks the view.
  wanted = BumperPosition(wanted, dt * damping);
  // 4. Move.
  const float moveFraction = engine::math::Clamp01(dt * damping);
  // Instant keeps this value and jumps all the way. The other types cover a fraction: 0.02 s x
  // damping 5 = 0.1 of the way in each step, and the clamp to 1 prevents overshooting on a long
  // step.
  engine::Vector3 position = wanted;
  if (translationType == MovementType::LinearInterpolation) position = engine::math::Lerp(current, wanted, moveFraction);
  if (translationType == MovementType::SphericalLinearInterpolation)
    position = engine::math::Slerp(current, wanted, moveFraction);
  camera.SetPosition(position);
  // 5.-6. Look at the offset point on the target, with the target's up.
  const engine::Vector3 lookAt = t.TransformPoint(lookAtOffset + RuntimeOffset());
  // Aims from the position just reached, not from the wanted one, so the view direction fits where
  // the camera is while it is still catching up.
  const engine::Quaternion wantedRotation = engine::math::LookRotation(lookAt - position, t.Up());
  // 7. Turn.
  const float turnFraction = engine::math::Clamp01(dt * rotationDamping);
  // Same scheme as the movement, with its own damping: 0.02 s x 10 turns 0.2 of the way per step.
  engine::Quaternion rotation = wantedRotation;
  if (rotationType == MovementType::LinearInterpolation)
    rotation = engine::math::Lerp(camera.Rotation(), wantedRotation, turnFraction);
  if (rotationType == MovementType::SphericalLinearInterpolation)
    rotation = engine::math::Slerp(camera.Rotation(), wantedRotation, turnFraction);
  camera.SetRotation(rotation);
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

engine::Vector3 SmoothCameraAdvanced::BumperPosition(engine::Vector3 wanted, float factor) {
  engine::CameraBumper* b = Bumper();
  engine::GameObject* followed = target.Get();
  // Without a bumper or a target the position passes through uncorrected.
  if (!b || !followed) return wanted;
  return b->UpdatePosition(*followed, cameraNode_.Get(), wanted, factor);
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
  // After the robot has moved in the same physics step.
  t.UpdateOrder(kFollowCameraOrder);
}

ENGINE_REGISTER(SmoothCameraAdvanced);

}  // namespace game
