#pragma once
// The player's forms in a small scene loaded from forms_fixture.json through the content loader:
// the handler with every field set, the three forms at rest as the robot, their camera rigs,
// controls and transformation buttons, the three transformation models (graphs with "Forward"
// and "Backwards"), the kill label and the health bar, and a level controller that writes down
// what it is told together with the coins the save file held at that moment. Every tracked
// object carries an ActivityProbe, so a test reads activations and deactivations in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/level_controller.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "player/handler.h"
#include "tests/platform_storage/temp_folder.h"

namespace player_test {

// "+Name" when its object becomes active, "-Name" when it stops being so.
class ActivityProbe : public engine::Component {
  ENGINE_TYPE(ActivityProbe, engine::Component)
 public:
  static std::vector<std::string>& Events();
  static void Describe(engine::TypeBuilder<ActivityProbe>&) {}

 protected:
  void OnEnable() override { Events().push_back("+" + gameObject().Name()); }
  void OnDisable() override { Events().push_back("-" + gameObject().Name()); }
};

// "OnLevelCheck <reason> (saved coins <n>)": the coins the save file held when it was told.
class WatchingLevelController : public engine::Behaviour, public game::ILevelController {
  ENGINE_TYPE(WatchingLevelController, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  void OnLevelCheck(int reasonIndex) override;
  void SwitchPlayer(int, bool) override {}
  void SetTimerPaused(bool) override {}
  static void Describe(engine::TypeBuilder<WatchingLevelController>&) {}
};

class FormsScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  FormsScene();
  ~FormsScene() override;

  // Loads the fixture, in a new world, with the chosen level and character, and runs the first
  // frame.
  void Load(int level = 1, int character = 0);
  engine::World& World() const { return *world_; }
  // Frames of kFrame real seconds until `seconds` have passed.
  void Run(float seconds);
  // Any object of the fixture by name, active or not.
  engine::GameObject& Object(const std::string& name) const;
  game::Handler& Handler() const { return *handler_; }
  WatchingLevelController& Controller() const { return *controller_; }
  std::vector<std::string>& Events() const { return ActivityProbe::Events(); }
  // The active objects among the forms, cameras, controls, buttons, drag layer and models.
  std::vector<std::string> ActiveSet() const;

  storage_test::TempFolder folder;
  engine::LogCapture log;

 private:
  std::unique_ptr<engine::World> world_;
  game::Handler* handler_ = nullptr;
  WatchingLevelController* controller_ = nullptr;
};

}  // namespace player_test
