/*
 * Measures, after a world step, how well the main camera sees the player's current form, and keeps
 * running totals for a verdict at the end. AfterFrame turns the camera and form positions into one
 * Frame, using a ray down for the height and a ray from body to camera for the line of sight.
 * Margin reduces a Frame to one number, so that the worst can be kept. Report only reads what has
 * gathered, so it belongs after the last step.
 */
#include "app/camera_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "player/aim_n_shoot.h"

namespace app {
namespace {

// The index into this list also picks the entry in kUpperBody, so both must keep the same order,
// with the robot first for the aiming test.
constexpr const char* kForms[] = {"Robot", "Lizard", "Car"};
constexpr const char* kFormsRoot = "Characters/Player/";
// The upper body of each form above its origin.
constexpr float kUpperBody[] = {1.5f, 1.0f, 1.0f};

bool OnPlayer(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->Parent())
    if (o->Name() == "Player" && o->Parent() && o->Parent()->Name() == "Characters") return true;
  return false;
}

}  // namespace

float CameraCheck::Frame::Margin() const {
  // The tighter of the two limits counts: 3 m away and 0.4 m up gives 0.4, while 0.6 m away and 2
  // m up gives -0.4. A blocked line caps the result at -1.
  float margin = std::min(distance - kMinDistance, height);
  if (!blockedBy.empty()) margin = std::min(margin, -1.0f);
  return margin;
}

void CameraCheck::AfterFrame(engine::World& world) {
  // 1. The form the player is, in a level, seen by the follow camera (not the aiming view).
  engine::GameObject* form = nullptr;
  int kind = 0;
  for (int i = 0; i < 3 && !form; ++i)
    if ((form = world.Find(std::string(kFormsRoot) + kForms[i]))) kind = i;
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!form || !camera || (kind == 0 && game::aimNshoot::Aiming())) return;
  // 2. Distance, height over the ground and the line, over the layers of the level.
  const unsigned view = engine::Layers::GetMask({"Default", "Ground", "Obstacle"});
  const engine::Vector3 eye = camera->transform().Position();
  const engine::Vector3 body = form->transform().Position() + engine::Vector3(0, kUpperBody[kind], 0);
  Frame f;
  f.frame = static_cast<long long>(world.clock().FrameCount());
  f.where = "level " + std::to_string(game::GameManager::Instance().CurrentLevel) + " " + kForms[kind];
  f.distance = glm::length(body - eye);
  f.height = std::numeric_limits<float>::infinity();
  // Starting above both camera and body lets the ray meet ground that the camera has sunk under:
  // eye at -0.2 and ground at 0 give a height of -0.2, a failure. With no hit the height stays
  // infinite and passes.
  const engine::Vector3 above(eye.x, std::max(eye.y, body.y) + 0.5f, eye.z);
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(above, {0, -1, 0}, 100, view, engine::QueryTriggers::Ignore)) {
    if (!hit.gameObject() || OnPlayer(*hit.gameObject())) continue;
    f.height = eye.y - hit.point.y;
    break;
  }
  // Guards the division below; a distance this small already fails the minimum.
  if (f.distance > 1e-4f) {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(body, (eye - body) / f.distance, f.distance, view,
                                                                     engine::QueryTriggers::Ignore)) {
      if (!hit.gameObject() || OnPlayer(*hit.gameObject())) continue;
      f.blockedBy = hit.gameObject()->Path();
      break;
    }
  }
  // 3. Counted, and kept when it is the worst so far.
  ++checked_;
  const bool failed = f.distance < kMinDistance || f.height <= 0 || !f.blockedBy.empty();
  if (failed && failed_++ == 0) firstFailed_ = f;
  // Frame number -1 marks an empty record, and on a tie the earlier frame stays.
  if (worst_.frame < 0 || f.Margin() < worst_.Margin()) worst_ = f;
}

bool CameraCheck::Report() const {
  auto describe = [](const Frame& f) {
    char line[256];
    std::snprintf(line, sizeof line, "frame %lld (%s): %.2f m from the upper body, %.2f m above the ground, %s",
                  f.frame, f.where.c_str(), f.distance, f.height,
                  f.blockedBy.empty() ? "a clear line" : ("the line blocked by " + f.blockedBy).c_str());
    return std::string(line);
  };
  engine::Log::Info("camera check: " + std::to_string(checked_) + " frames checked, " + std::to_string(failed_) +
                    " failed");
  if (worst_.frame >= 0) engine::Log::Info("camera check: worst " + describe(worst_));
  if (failed_ > 0) engine::Log::Error("camera check: first failed " + describe(firstFailed_));
  return failed_ == 0;
}

}  // namespace app
