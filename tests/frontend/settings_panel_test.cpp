// The settings panel on the game's own panel template: rebinding with keyboard, mouse and
// controller (conflicts swapped and shown), reset, the settings reaching the audio and input
// layers and the preferences, and the back key shared with the main menu.
#include <gtest/gtest.h>

#include <map>

#include "frontend/settings.h"
#include "frontend/settings_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/storage/preferences.h"
#include "tests/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::KeyCode;
using game::SettingsPanel;
using game::settings::Option;

const char* kScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Vesk_MainMenu", "fields": {"ExitDialogue": "Canvas/Exit"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Exit"}, {"name": "Icon Ad"}, {"name": "Closed Ad", "active": false}]},
  {"name": "Music", "components": [{"type": "AudioSource", "fields": {
    "clip": "sounds/Demo/Hit.wav", "group": "Music", "loop": true, "playOnAwake": false}}]},
  {"name": "Shot", "components": [{"type": "AudioSource", "fields": {
    "clip": "sounds/Demo/Shot.wav", "loop": true, "playOnAwake": false}}]},
  {"template": "SettingsPanel", "name": "Settings", "active": false, "overrides": {
    "": {"SettingsPanel": {"HideWhileOpen": ["Canvas/Icon Ad", "Canvas/Closed Ad"]}}}}
]})";

constexpr int kFirstOption = 13;  // the rows of the game's thirteen controls come first

class SettingsPanelTest : public FrontendRun {
 protected:
  SettingsPanelTest() {
    engine::SystemInfo::SetQualityLevelNames({"Low", "Medium", "High"});
    Load(kScene);
    panel = Find<SettingsPanel>("Settings");
    panel->OpenSettings();
    Step();
  }
  ~SettingsPanelTest() override { engine::SystemInfo::SetQualityLevel(2); }

  engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
  // A key pressed for one frame, then a frame with it let go.
  void Tap(KeyCode key) {
    Input().TapKey(key);
    Step(2);
  }
  void FocusRow(int row) {
    while (panel->Focus() != row) Tap(KeyCode::DownArrow);
  }
  KeyCode KeyOf(const char* control) const {
    return engine::InputSystem::Of(const_cast<engine::World&>(world)).Bindings().Find(control)->key;
  }
  std::string Status() { return Find<engine::Text>("Settings/Backdrop/Window/Status")->GetText(); }
  std::string Row(const std::string& row, const char* column) {
    return Find<engine::Text>("Settings/Backdrop/Window/" + row + "/" + column)->GetText();
  }

  SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, ARowPerControlAndSettingShowsTheBindingsAndValues) {
  EXPECT_EQ(Row("Jump", "Key"), "Space");
  EXPECT_EQ(Row("Jump", "Pad"), "A");
  EXPECT_EQ(Row("Fire", "Key"), "Left mouse");
  EXPECT_EQ(Row("Robot Form", "Key"), "1");
  EXPECT_EQ(Row("Car Form", "Pad"), "-");
  EXPECT_EQ(Row("MusicVolume", "Name"), "Music volume");
  EXPECT_EQ(Row("MusicVolume", "Value"), "100%");
  EXPECT_EQ(Row("Vsync", "Value"), "On");
  EXPECT_EQ(Row("QualityLevel", "Value"), "High");
}

// Enter on the Jump row, every key let go, then K: Jump is on K, in the file too.
TEST_F(SettingsPanelTest, TheKeyboardRebindsAControlAndTheFileKeepsIt) {
  FocusRow(4);
  Tap(KeyCode::Return);
  EXPECT_TRUE(panel->Capturing());
  EXPECT_EQ(Status(), "Press a key or a controller button for Jump (Escape keeps it)");
  Tap(KeyCode::K);
  EXPECT_FALSE(panel->Capturing());
  EXPECT_EQ(KeyOf("Jump"), KeyCode::K);
  EXPECT_EQ(Row("Jump", "Key"), "K");
  EXPECT_EQ(Status(), "Jump is on K");
  EXPECT_EQ(folder.Read("controls.json"), "{\n  \"Jump\": {\n    \"key\": \"K\"\n  }\n}\n");

  // Escape while waiting keeps the keys; a reserved key is refused and said so.
  Tap(KeyCode::Return);
  Tap(KeyCode::Escape);
  EXPECT_EQ(Status(), "Jump keeps its keys");
  EXPECT_TRUE(panel->gameObject().ActiveSelf()) << "that Escape did not close the panel";
  Tap(KeyCode::Return);
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(Status(), "UpArrow cannot be used: UpArrow is reserved");
  EXPECT_EQ(KeyOf("Jump"), KeyCode::K);
}

// The key a press that started the rebinding came with is not taken for the control.
TEST_F(SettingsPanelTest, AClickStartsARebindingThatWaitsForTheNextPress) {
  Input().TapKey(KeyCode::Mouse0);
  ASSERT_TRUE(world.Find("Settings/Backdrop/Window/Kick"));
  engine::UiSystem::Of(world).TapWidget(*world.Find("Settings/Backdrop/Window/Kick"));
  Step(3);
  EXPECT_TRUE(panel->Capturing()) << "the click's own mouse button does not count";
  // A key another control has: the two swap, and the panel says so.
  Tap(KeyCode::Space);
  EXPECT_EQ(KeyOf("Kick"), KeyCode::Space);
  EXPECT_EQ(KeyOf("Jump"), KeyCode::G);
  EXPECT_EQ(Status(), "Kick is on Space; it was on Jump, which is now on G");
  EXPECT_EQ(Row("Jump", "Key"), "G");

  // Reset puts everything back and the player's file goes.
  engine::UiSystem::Of(world).TapWidget(*world.Find("Settings/Backdrop/Window/Reset"));
  Step();
  EXPECT_EQ(KeyOf("Jump"), KeyCode::Space);
  EXPECT_EQ(KeyOf("Kick"), KeyCode::G);
  EXPECT_FALSE(engine::DataFolder::Exists(engine::PlayerBindingsPath()));
}

TEST_F(SettingsPanelTest, TheControllerMovesTheFocusRebindsItsButtonsAndGoesBack) {
  for (float stick : {-1.0f, 0.0f, -1.0f, 0.0f}) {
    Input().SetDeviceAxis("Gamepad Left Y", stick);
    Step();
  }
  EXPECT_EQ(panel->Focus(), 2) << "each push of the stick moves one row";
  FocusRow(4);
  Tap(KeyCode::JoystickButton0);
  Tap(KeyCode::JoystickButton5);
  auto& bindings = Input().Bindings();
  EXPECT_EQ(bindings.Find("Jump")->pad, KeyCode::JoystickButton5);
  EXPECT_EQ(bindings.Find("Fire")->pad, KeyCode::JoystickButton0);
  EXPECT_EQ(bindings.Find("Jump")->key, KeyCode::Space) << "a button leaves the key alone";
  Tap(KeyCode::JoystickButton1);
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

// Left and right, clicks and Enter change the settings; each reaches its layer and the
// preferences at once.
TEST_F(SettingsPanelTest, SettingsReachTheAudioInputAndDisplayAtOnce) {
  world.Find("Music")->GetComponent<engine::AudioSource>()->Play();
  world.Find("Shot")->GetComponent<engine::AudioSource>()->Play();
  FocusRow(kFirstOption);
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(Row("MusicVolume", "Value"), "80%");
  EXPECT_FLOAT_EQ(engine::AudioSystem::Of(world).GroupVolume(engine::AudioGroup::Music), 0.8f);
  std::map<std::string, float> heard;
  for (const auto& [id, voice] : engine::AudioSystem::Of(world).NullBackend()->Voices()) heard[voice.clip] = voice.volume;
  EXPECT_EQ(heard, (std::map<std::string, float>{{"sounds/Demo/Hit.wav", 0.8f}, {"sounds/Demo/Shot.wav", 1.0f}}))
      << "the music voice follows, the effects do not";
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("MusicVolume"), 80) << "saved at once";

  engine::UiSystem::Of(world).TapWidget(*world.Find("Settings/Backdrop/Window/EffectsVolume/Less"));
  Step();
  EXPECT_FLOAT_EQ(engine::AudioSystem::Of(world).GroupVolume(engine::AudioGroup::Effects), 0.9f);

  FocusRow(kFirstOption + 2);
  Tap(KeyCode::Return);
  EXPECT_TRUE(engine::Application::Fullscreen());
  Tap(KeyCode::Return);
  EXPECT_FALSE(engine::Application::Fullscreen()) << "Enter on a toggle goes round";
  FocusRow(kFirstOption + 4);
  Tap(KeyCode::Return);
  EXPECT_EQ(engine::SystemInfo::QualityLevel(), 0) << "past High comes Low";

  FocusRow(kFirstOption + 5);
  Tap(KeyCode::RightArrow);
  FocusRow(kFirstOption + 7);
  Tap(KeyCode::Return);
  Input().AddAxisDelta("Mouse X", 1);
  Input().AddAxisDelta("Mouse Y", 1);
  Step();
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 1.1f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -1.1f);
}

TEST_F(SettingsPanelTest, EscapeClosesThePanelWithoutOpeningTheExitDialog) {
  Input().PressKey(KeyCode::Escape);
  Step(3);
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  EXPECT_FALSE(world.Find("Canvas/Exit")) << "the menu's exit dialog stays shut while that Escape is held";
  Input().ReleaseKey(KeyCode::Escape);
  Step();
  Input().PressKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(world.Find("Canvas/Exit")) << "the next Escape is the menu's again";
}

// What the screen below would draw over the panel is put away while it is open, and only what
// was shown comes back.
TEST_F(SettingsPanelTest, WhatWouldShowThroughIsHiddenWhileThePanelIsOpen) {
  engine::Transform* found = world.Find("Canvas")->transform().Find("Icon Ad");
  ASSERT_NE(found, nullptr);
  engine::GameObject* icon = &found->gameObject();
  EXPECT_FALSE(icon->ActiveSelf());
  panel->CloseSettings();
  Step();
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_EQ(world.Find("Canvas/Closed Ad"), nullptr) << "an object hidden before the panel opened stays hidden";
  panel->OpenSettings();
  Step();
  EXPECT_FALSE(icon->ActiveSelf());
}

// Stored values come back within their ranges at the start of a run.
TEST_F(SettingsPanelTest, StoredSettingsApplyAtStartWithinTheirRanges) {
  engine::Preferences::SetInt("EffectsVolume", 250);
  engine::Preferences::SetInt("MouseSensitivity", 50);
  engine::Preferences::SetInt("InvertMouseX", 1);
  engine::Preferences::SetInt("Vsync", 0);
  log->Clear();
  game::settings::ApplyAll(world);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Preference \"EffectsVolume\" is 250, kept within 0..100"});
  EXPECT_FLOAT_EQ(engine::AudioSystem::Of(world).GroupVolume(engine::AudioGroup::Effects), 1.0f);
  EXPECT_FALSE(engine::Application::Vsync());
  EXPECT_FLOAT_EQ(Input().LookSettings().sensitivity, 0.5f);
  EXPECT_TRUE(Input().LookSettings().invertX);
  EXPECT_FALSE(Input().LookSettings().invertY);
}

}  // namespace
}  // namespace frontend_test
