#include "app/bot_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "enemies/waypoints.h"

namespace app {
namespace {

// The on-screen controls a player has, by name.
constexpr const char* kMoveX = "Joystick Move X";
constexpr const char* kMoveY = "Joystick Move Y";
constexpr const char* kTouchPadX = "Mouse X";
constexpr const char* kJump = "Jump";
constexpr const char* kSprint = "Sprint";
constexpr const char* kRobotControls = "Canvas/Player Controls/Robot Controls";
constexpr const char* kPunch = "Canvas/Player Controls/Robot Controls/Third Person/Punch";
constexpr const char* kKick = "Canvas/Player Controls/Robot Controls/Third Person/Kick";
constexpr const char* kAim = "Canvas/Player Controls/Robot Controls/Zoom";
constexpr const char* kFire = "Canvas/Player Controls/Robot Controls/Aiming/Fire";
constexpr const char* kIntroOk = "Intro/Panel/OK";
constexpr const char* kForms = "Characters/Player/";
constexpr const char* kButtons = "Characters/Player/HUD/";

constexpr long long kClickFrames = 12;
constexpr float kSightRange = 12;     // enemies closer than this are fought on the way
constexpr float kReach = 0.8f;        // punching distance from the enemy's body
constexpr float kRiderReach = 4;      // a rider passing closer than this is fought
constexpr float kRobotSpeed = 2.0f;   // metres per second the robot makes good on its way, turns included
constexpr const char* kTimerText = "Canvas/Timer/Time";
// Car pedals and steering of the on-screen car controls.
constexpr const char* kGas = "Car Gas";
constexpr const char* kBrake = "Car Brake";
constexpr const char* kSteerLeft = "Car Left";
constexpr const char* kSteerRight = "Car Right";
constexpr int kSteerFrames = 6;       // the wheel's pulse: turned in up to this many frames of each run of them
constexpr float kCarSpeed = 22;       // metres per second the bot drives at, on the straight
constexpr float kCarTurnSpeed = 6;    // and into a sharp turn
constexpr long long kPathFrames = 30;  // the way is planned again this often

const char* FormName(BotPilot::Form form) {
  switch (form) {
    case BotPilot::Form::Robot:
      return "Robot";
    case BotPilot::Form::Lizard:
      return "Lizard";
    case BotPilot::Form::Car:
      return "Car";
    case BotPilot::Form::None:
      break;
  }
  return "";
}

BotPilot::Form ActiveForm(engine::World& world, engine::GameObject*& object) {
  for (BotPilot::Form form : {BotPilot::Form::Robot, BotPilot::Form::Lizard, BotPilot::Form::Car}) {
    object = world.Find(std::string(kForms) + FormName(form));
    if (object) return form;
  }
  object = nullptr;
  return BotPilot::Form::None;
}

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return glm::length(Flat(b - a)); }

// The point of the enemy's body nearest to `from`: on a box, in the box's own turned frame (its
// world bounding box reaches well beyond a long lizard that stands askew); else on its bounds.
engine::Vector3 NearestPointOf(engine::GameObject& enemy, const engine::Collider* body, engine::Vector3 from) {
  if (!body) return enemy.transform().Position();
  const engine::ColliderShape shape = body->Shape();
  if (shape.kind == engine::ColliderShape::Kind::Box) {
    const engine::Transform& t = enemy.transform();
    const engine::Vector3 local = t.InverseTransformPoint(from);
    const engine::Vector3 half = shape.size * 0.5f;
    return t.TransformPoint(glm::clamp(local, shape.center - half, shape.center + half));
  }
  const engine::Bounds b = body->GetBounds();
  return glm::clamp(from, b.Min(), b.Max());
}

engine::Vector3 NearestPointOf(engine::GameObject& enemy, engine::Vector3 from) {
  return NearestPointOf(enemy, enemy.GetComponent<engine::Collider>(), from);
}

// A rider keeps to its road and never comes for the robot: it is met where it passes.
bool Rides(engine::GameObject& enemy) { return enemy.GetComponent<game::WaypointRider>() != nullptr; }

}  // namespace

BotPilot::BotPilot(int level) : level_(level), root_("Level " + std::to_string(level)) {}

void BotPilot::Release(engine::World& world) {
  engine::InputSystem& input = engine::InputSystem::Of(world);
  input.SetVirtualAxis(kMoveX, 0);
  input.SetVirtualAxis(kMoveY, 0);
  input.SetVirtualAxis(kTouchPadX, 0);
  input.ReleaseVirtualButton(kSprint);
  for (const char* pedal : {kGas, kBrake, kSteerLeft, kSteerRight}) input.ReleaseVirtualButton(pedal);
}

bool BotPilot::Click(engine::World& world, const std::string& path) {
  if (frame_ - lastClick_ < kClickFrames) return false;
  engine::GameObject* widget = world.Find(path);
  if (!widget || !engine::UiSystem::Of(world).TapWidget(*widget)) return false;
  lastClick_ = frame_;
  return true;
}

bool BotPilot::DismissIntro(engine::World& world) { return Click(world, kIntroOk); }

void BotPilot::Step(engine::World& world) {
  ++frame_;
  if (frame_ == 1) startTime_ = world.clock().Time();
  now_ = world.clock().Time() - startTime_;
  // 1. The introduction.
  if (!introDone_) introDone_ = DismissIntro(world);
  // 2. A transformation is playing.
  engine::GameObject* self = nullptr;
  const Form form = ActiveForm(world, self);
  if (!self) {
    Doing("waits for the transformation");
    Release(world);
    return;
  }
  // 3. The tutorial.
  if (ReadTutorial(world, form)) return;
  const engine::Vector3 here = self->transform().Position();
  WatchProgress(world, here);
  // 4. An enemy close by, fought as the robot.
  engine::GameObject* finish = CurrentFinish(world);
  const bool drive = finish && NeedsCar(world, here, finish->transform().Position());
  if (!drive || form != Form::Car) {
    if (engine::GameObject* enemy = NearestEnemy(world, here, kSightRange)) {
      if (form != Form::Robot) {
        Release(world);
        TransformTo(world, form, Form::Robot);
        return;
      }
      Doing("fights " + enemy->Path());
      Fight(world, *self, *enemy);
      return;
    }
  }
  // 5. The current finish point.
  if (finish) {
    if (drive && form != Form::Car) {
      Release(world);
      TransformTo(world, form, Form::Car);
      return;
    }
    Doing(std::string("goes to ") + finish->Path() + " as the " + FormName(form));
    GoTo(world, *self, form, finish->transform().Position(), 0.5f);
    return;
  }
  // 6. The enemies left anywhere in the level; the riders when no other is left.
  engine::GameObject* enemy = NearestEnemy(world, here, 1e6f);
  if (!enemy) enemy = NearestEnemy(world, here, 1e6f, true);
  if (enemy) {
    if (form != Form::Robot) {
      Release(world);
      TransformTo(world, form, Form::Robot);
      return;
    }
    Doing("hunts " + enemy->Path());
    GoTo(world, *self, form, enemy->transform().Position(), kSightRange / 2);
    return;
  }
  Doing("waits");
  Release(world);
}

bool BotPilot::ReadTutorial(engine::World& world, Form form) {
  engine::GameObject* tutorial = world.Find(root_ + "/Tutorial");
  if (!tutorial) return false;
  // The panel on screen is the shown child with an OK button.
  engine::GameObject* shown = nullptr;
  for (engine::GameObject* child : tutorial->Children())
    if (child->ActiveInHierarchy() && world.Find(child->Path() + "/OK")) shown = child;
  if (!shown) {
    Release(world);
    return form != Form::Robot || !panel_.empty();  // between two panels: wait as the robot
  }
  if (shown->Name() != panel_) {
    panel_ = shown->Name();
    panelFrames_ = 0;
    panelStep_ = 0;
  }
  Doing("reads " + panel_);
  ++panelFrames_;
  engine::InputSystem& input = engine::InputSystem::Of(world);
  const std::string ok = shown->Path() + "/OK";
  bool tried = false;  // what the panel teaches has been tried
  if (panel_ == "Move") {
    input.SetVirtualAxis(kMoveY, panelFrames_ < 60 ? 1.0f : 0.0f);
    tried = panelFrames_ > 80;
  } else if (panel_ == "Look") {
    input.SetVirtualAxis(kTouchPadX, panelFrames_ < 40 ? 0.4f : 0.0f);
    tried = panelFrames_ > 60;
  } else if (panel_ == "Jump") {
    if (panelFrames_ == 5) input.TapVirtualButton(kJump);
    tried = panelFrames_ > 90;
  } else if (panel_ == "Punch And Kick") {
    if (panelFrames_ == 5) Click(world, kPunch);
    if (panelFrames_ == 60) Click(world, kKick);
    tried = panelFrames_ > 120;
  } else if (panel_ == "Aim And Fire") {
    if (panelStep_ == 0 && Click(world, kAim)) panelStep_ = 1;
    if (panelStep_ == 1 && panelFrames_ > 40 && Click(world, kFire)) panelStep_ = 2;
    if (panelStep_ == 2 && panelFrames_ > 80 && Click(world, kAim)) panelStep_ = 3;
    tried = panelStep_ == 3 && panelFrames_ > 110;
  } else if (panel_ == "Transform") {
    // Robot to lizard, lizard to car, car back to the robot.
    if (panelStep_ == 0 && form == Form::Robot && TransformTo(world, form, Form::Lizard)) panelStep_ = 1;
    if (panelStep_ == 1 && form == Form::Lizard && TransformTo(world, form, Form::Car)) panelStep_ = 2;
    if (panelStep_ == 2 && form == Form::Car && TransformTo(world, form, Form::Robot)) panelStep_ = 3;
    tried = panelStep_ == 3 && form == Form::Robot;
  } else {
    tried = panelFrames_ > 60;  // a panel to read only
  }
  if (tried) {
    Release(world);
    Click(world, ok);
  }
  return true;
}

void BotPilot::Fight(engine::World& world, engine::GameObject& self, engine::GameObject& enemy) {
  const engine::Vector3 here = self.transform().Position();
  // The nearest point of the enemy's body: a long lizard is hit on its flank, not its middle.
  const engine::Vector3 there = NearestPointOf(enemy, here);
  engine::InputSystem& input = engine::InputSystem::Of(world);
  input.ReleaseVirtualButton(kSprint);
  if (FlatDistance(here, there) > kReach) {
    GoTo(world, self, Form::Robot, there, kReach);
    return;
  }
  // Close enough: face it, then punch and kick in turn as the buttons come back.
  const engine::Vector3 towards = Flat(there - here);
  if (glm::length(towards) < 1e-3f) return;
  Steer(world, self, there, 0);
  const engine::Vector3 forward = Flat(self.transform().Rotation() * engine::Vector3(0, 0, 1));
  const float facing = glm::dot(glm::normalize(forward), glm::normalize(towards));
  if (facing > 0.9f) {
    input.SetVirtualAxis(kMoveX, 0);
    if (Click(world, blows_ % 2 == 0 ? kPunch : kKick)) ++blows_;
  }
}

void BotPilot::GoTo(engine::World& world, engine::GameObject& self, Form form, engine::Vector3 target,
                    float arriveWithin) {
  const engine::Vector3 here = self.transform().Position();
  engine::InputSystem& input = engine::InputSystem::Of(world);
  if (FlatDistance(here, target) <= arriveWithin) {
    Release(world);
    return;
  }
  const engine::Vector3 corner = NextCorner(world, here, target);
  if (form == Form::Car) {
    Drive(world, self, corner);
    return;
  }
  const float left = FlatDistance(here, target);
  if (form == Form::Robot && left > 4) {
    input.PressVirtualButton(kSprint);
  } else {
    input.ReleaseVirtualButton(kSprint);
  }
  Steer(world, self, corner, 1);
  // Stuck against something: a jump, now and then.
  if (stuck_ > 0 && form != Form::Car) {
    input.TapVirtualButton(kJump);
    stuck_ = 0;
  }
}

bool BotPilot::NeedsCar(engine::World& world, engine::Vector3 from, engine::Vector3 to) {
  // Once in the car for a finish point, the car stays until the level has no timed way left.
  if (driving_) return true;
  if (frame_ - carCheckFrame_ < kPathFrames) return false;
  carCheckFrame_ = frame_;
  // The countdown as the player reads it, "mm:ss"; without one there is time to walk.
  engine::GameObject* timer = world.Find(kTimerText);
  const engine::Text* text = timer ? timer->GetComponent<engine::Text>() : nullptr;
  if (!text) return false;
  int minutes = 0, seconds = 0;
  if (std::sscanf(text->text.c_str(), "%d:%d", &minutes, &seconds) != 2) return false;
  const float left = static_cast<float>(minutes * 60 + seconds);
  // The way by the navigation mesh, or straight on without one.
  std::vector<engine::Vector3> way;
  float length = 0;
  if (engine::NavMesh::CalculatePath(from, to, way)) {
    for (size_t i = 1; i < way.size(); ++i) length += FlatDistance(way[i - 1], way[i]);
  } else {
    length = FlatDistance(from, to);
  }
  // Walking must leave half the time spare: later finish points may lie as far again.
  driving_ = length / kRobotSpeed > left * 0.5f;
  return driving_;
}

void BotPilot::Drive(engine::World& world, engine::GameObject& self, engine::Vector3 towards) {
  engine::InputSystem& input = engine::InputSystem::Of(world);
  const engine::Transform& t = self.transform();
  const engine::Vector3 d = Flat(towards - t.Position());
  const engine::Vector3 forward = glm::normalize(Flat(t.Rotation() * engine::Vector3(0, 0, 1)));
  const engine::Vector3 right = glm::normalize(Flat(t.Rotation() * engine::Vector3(1, 0, 0)));
  const float side = glm::length(d) > 1e-3f ? glm::dot(glm::normalize(d), right) : 0;
  const float ahead = glm::length(d) > 1e-3f ? glm::dot(glm::normalize(d), forward) : 1;
  // How fast the car goes, from where it was a frame ago.
  const float speed = FlatDistance(lastCarPosition_, t.Position()) / std::max(world.clock().UnscaledDeltaTime(), 1e-3f);
  lastCarPosition_ = t.Position();
  // The pedals and the wheel are buttons, so the wheel is pulsed: turned in more of the frames
  // the further the way lies to one side (the car turns sharply), fully when it lies behind.
  const int pulse = ahead < 0 ? kSteerFrames : std::clamp(static_cast<int>(std::abs(side) * 2 * kSteerFrames), 0, kSteerFrames);
  const bool turn = pulse > 0 && (frame_ % kSteerFrames) < pulse && (std::abs(side) > 0.03f || ahead < 0);
  const bool sharp = std::abs(side) > 0.5f || ahead < 0;
  auto hold = [&input](const char* button, bool held) {
    if (held) {
      input.PressVirtualButton(button);
    } else {
      input.ReleaseVirtualButton(button);
    }
  };
  hold(kGas, speed < (sharp ? kCarTurnSpeed : kCarSpeed));
  hold(kBrake, sharp && speed > kCarTurnSpeed * 1.5f);
  hold(kSteerLeft, turn && side <= 0);
  hold(kSteerRight, turn && side > 0);
}

void BotPilot::Steer(engine::World& world, engine::GameObject& self, engine::Vector3 towards, float speed) {
  engine::InputSystem& input = engine::InputSystem::Of(world);
  const engine::Transform& t = self.transform();
  engine::Vector3 d = Flat(towards - t.Position());
  if (glm::length(d) < 1e-3f) {
    input.SetVirtualAxis(kMoveX, 0);
    input.SetVirtualAxis(kMoveY, 0);
    return;
  }
  d = glm::normalize(d);
  const engine::Vector3 forward = glm::normalize(Flat(t.Rotation() * engine::Vector3(0, 0, 1)));
  const engine::Vector3 right = glm::normalize(Flat(t.Rotation() * engine::Vector3(1, 0, 0)));
  // The stick pushed towards the way, in the form's own frame (the stick moves it relative to
  // its facing); a small push forward only while turning on the spot.
  float x = glm::dot(d, right);
  float y = glm::dot(d, forward);
  if (speed <= 0) {
    input.SetVirtualAxis(kMoveX, std::clamp(x * 2.0f, -1.0f, 1.0f));
    input.SetVirtualAxis(kMoveY, 0);
    return;
  }
  if (y < 0.3f) {
    x = x < 0 ? -1.0f : 1.0f;
    y = 0.3f;
  }
  input.SetVirtualAxis(kMoveX, std::clamp(x, -1.0f, 1.0f));
  input.SetVirtualAxis(kMoveY, std::clamp(y * speed, -1.0f, 1.0f));
}

bool BotPilot::TransformTo(engine::World& world, Form from, Form to) {
  if (from == to || from == Form::None) return false;
  return Click(world, std::string(kButtons) + FormName(from) + " Buttons/To " + FormName(to));
}

engine::GameObject* BotPilot::NearestEnemy(engine::World& world, engine::Vector3 from, float within,
                                           bool ridersOnly) const {
  engine::GameObject* nearest = nullptr;
  float best = within;
  for (engine::GameObject* enemy : world.FindAllWithTag("Enemy")) {
    // A fallen enemy lies there without a body to hit (its volume is off) or is gone.
    if (!enemy->ActiveInHierarchy() || enemy->IsDestroyScheduled()) continue;
    const engine::Collider* body = enemy->GetComponent<engine::Collider>();
    if (!body || !body->Enabled()) continue;
    const float d = FlatDistance(from, NearestPointOf(*enemy, body, from));
    if (d >= best || (!ridersOnly && d > kRiderReach && Rides(*enemy))) continue;
    best = d;
    nearest = enemy;
  }
  return nearest;
}

engine::GameObject* BotPilot::CurrentFinish(engine::World& world) const {
  for (engine::GameObject* point : world.FindAllWithTag("Finish"))
    if (point->ActiveInHierarchy() && !point->IsDestroyScheduled()) return point;
  return nullptr;
}

engine::Vector3 BotPilot::NextCorner(engine::World& world, engine::Vector3 from, engine::Vector3 target) {
  (void)world;
  if (frame_ - pathFrame_ >= kPathFrames || FlatDistance(pathTarget_, target) > 1.0f) {
    pathFrame_ = frame_;
    pathTarget_ = target;
    if (!engine::NavMesh::CalculatePath(from, target, path_)) path_.clear();
  }
  // The first corner not yet reached, past the way's own start: that is where the form stood when
  // the way was planned, and a form that has since walked on (many frames' worth at a low frame
  // rate) must not turn back for it. Straight at the target without a way.
  for (size_t i = path_.size() > 1 ? 1 : 0; i < path_.size(); ++i)
    if (FlatDistance(from, path_[i]) > 0.8f) return path_[i];
  return target;
}

void BotPilot::Doing(const std::string& activity) {
  if (activity == activity_) return;
  activity_ = activity;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "bot: %.1f s: ", now_);
  engine::Log::Info(stamp + activity);
}

void BotPilot::WatchProgress(engine::World&, engine::Vector3 position) {
  if (frame_ - progressFrame_ < 60) return;
  stuck_ = FlatDistance(position, lastPosition_) < 0.5f ? stuck_ + 1 : 0;
  lastPosition_ = position;
  progressFrame_ = frame_;
}

}  // namespace app
