// The game's bounded fields: content outside a field's range is reported with its file, object
// and field, and the value is clamped into the range as it loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/vesk_game_controller.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "player/aim_n_shoot.h"
#include "player/foot_step.h"
#include "player/ik_control.h"
#include "player/lizard_controller.h"
#include "player/robot_attacks.h"
#include "player/tp_character.h"

using namespace engine;

namespace {

// One case: a single component with one field at fault, the error expected for it and the value
// the field must hold after loading.
struct Row {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  // Spliced as it stands into the scene text, so it must be one complete JSON object.
  std::string component;  // a component entry of the object "A"
  // Compared as a whole string, so the path, the number's formatting and the range must match
  // exactly.
  std::string problem;    // after "ranges.json: A: "
  // Reads the field back from the loaded object; returning double lets one signature serve every
  // row.
  std::function<double(GameObject&)> value;
  // The bound nearest the content's value: with a range of 1..4, 6 gives 4 and 0.5 gives 1. An
  // unset field is only reported, so TimedLevelSecondsUnset expects 0 although the range is
  // 10..60.
  double clamped;
};

class DeclaredRanges : public ::testing::TestWithParam<Row> {};

TEST_P(DeclaredRanges, ReportAndClampContentOutsideThem) {
  const Row& row = GetParam();
  World world;
  // Must exist before the load, since the errors are logged while the content is read.
  LogCapture log;
  // The count belongs to the class, not to this World, so it is reset before each row's load.
  Content::ResetProblemCount();
  // A value out of range does not make the load fail. The check is fatal because the lines below
  // use object A.
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [{"name": "A", "components": [)" + row.component + "]}]}",
                                     "ranges.json"));
  const auto errors = log.Texts(LogLevel::Error);
  // Looks for the message among the errors, so further errors from the same component do not fail
  // the row.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "ranges.json: A: " + row.problem), errors.end())
      << "expected: " << row.problem;
  EXPECT_DOUBLE_EQ(row.value(*world.Find("A")), row.clamped);
}

// There is no null check: T must be the component that the row's JSON adds.
template <class T>
T& On(GameObject& o) {
  return *o.GetComponent<T>();
}

// Rows for nested fields also check the reported path, with list indexes, as in
// Levels[0].RewardLevels[0].MinTime. LevelSeconds and TimedLevelSecondsUnset form a pair: a
// written 0 is raised to 10, while a missing value on a timed level stays 0. LevelMinutes and
// RewardBand set Seconds to 30, inside 10..60, to keep the fault to the field under test.
INSTANTIATE_TEST_SUITE_P(
    Fields, DeclaredRanges,
    ::testing::Values(
        Row{"GravityMultiplierAbove", R"({"type": "TPCharacter", "fields": {"m_GravityMultiplier": 6}})",
            "TPCharacter.m_GravityMultiplier: 6 is outside 1..4; clamped",
            [](GameObject& o) { return On<game::TPCharacter>(o).m_GravityMultiplier; }, 4},
        Row{"GravityMultiplierBelow", R"({"type": "TPCharacter", "fields": {"m_GravityMultiplier": 0.5}})",
            "TPCharacter.m_GravityMultiplier: 0.5 is outside 1..4; clamped",
            [](GameObject& o) { return On<game::TPCharacter>(o).m_GravityMultiplier; }, 1},
        Row{"FootstepVolume", R"({"type": "FootStep", "fields": {"volume": 1.5}})",
            "FootStep.volume: 1.5 is outside 0..1; clamped", [](GameObject& o) { return On<game::FootStep>(o).volume; }, 1},
        Row{"ShootForce", R"({"type": "aimNshoot", "fields": {"_shoot": {"BulletShootForce": 100}}})",
            "aimNshoot._shoot.BulletShootForce: 100 is outside 500..3000; clamped",
            [](GameObject& o) { return On<game::aimNshoot>(o)._shoot.BulletShootForce; }, 500},
        Row{"PunchDamage", R"({"type": "RobotAttacks", "fields": {"MeleeDamage": 0}})",
            "RobotAttacks.MeleeDamage: 0 is outside 1..2000; clamped",
            [](GameObject& o) { return On<game::RobotAttacks>(o).MeleeDamage; }, 1},
        Row{"ClawsDamage", R"({"type": "LizardController", "fields": {"ClawsDamage": 5000}})",
            "LizardController.ClawsDamage: 5000 is outside 1..2000; clamped",
            [](GameObject& o) { return On<game::LizardController>(o).ClawsDamage; }, 2000},
        Row{"HandWeight", R"({"type": "IKControl", "fields": {"LeftHandIK": {"PositionWeight": -1}}})",
            "IKControl.LeftHandIK.PositionWeight: -1 is outside 0..1; clamped",
            [](GameObject& o) { return On<game::IKControl>(o).LeftHandIK.PositionWeight; }, 0},
        Row{"LevelSeconds", R"({"type": "Vesk_GameController", "fields": {"Levels": [{"Minutes": 3, "Seconds": 0}]}})",
            "Vesk_GameController.Levels[0].Seconds: 0 is outside 10..60; clamped",
            [](GameObject& o) { return On<game::Vesk_GameController>(o).Levels.at(0).Seconds; }, 10},
        Row{"TimedLevelSecondsUnset",
            R"({"type": "Vesk_GameController", "fields": {"Levels": [{"isTimeBased": true, "Minutes": 2}]}})",
            "Vesk_GameController: Levels[0].Seconds: unset on a timed level (10..60)",
            [](GameObject& o) { return On<game::Vesk_GameController>(o).Levels.at(0).Seconds; }, 0},
        Row{"LevelMinutes", R"({"type": "Vesk_GameController", "fields": {"Levels": [{"Minutes": 90, "Seconds": 30}]}})",
            "Vesk_GameController.Levels[0].Minutes: 90 is outside 0..60; clamped",
            [](GameObject& o) { return On<game::Vesk_GameController>(o).Levels.at(0).Minutes; }, 60},
        Row{"RewardBand",
            R"({"type": "Vesk_GameController", "fields": {"Levels": [{"Seconds": 30,
                "RewardLevels": [{"MinTime": 0, "MaxTime": 100}]}]}})",
            "Vesk_GameController.Levels[0].RewardLevels[0].MinTime: 0 is outside 1..100; clamped",
            [](GameObject& o) { return On<game::Vesk_GameController>(o).Levels.at(0).RewardLevels.at(0).MinTime; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
