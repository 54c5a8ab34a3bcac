/*
 * Polls the back key each frame to open or close the level's pause menu, then sets pointer capture
 * from the state that results. InPlay and PanelToRead are worked out afresh from the world on
 * every call, so no flag has to be kept in step with the scene.
 */
#include "frontend/play_keys.h"

#include "frontend/back_key.h"
#include "frontend/settings_panel.h"
#include "level/game_tutorial.h"
#include "level/vesk_game_controller.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

namespace {
constexpr const char* kForms[] = {"Characters/Player/Robot", "Characters/Player/Lizard", "Characters/Player/Car"};
constexpr const char* kIntroPanel = "Intro/Panel";

// An empty reference counts as not shown, and so does an object whose parent is inactive.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o && o->ActiveInHierarchy();
}
}  // namespace

bool PlayKeys::InPlay() {
  if (engine::Time::TimeScale() <= 0 || SettingsPanel::HoldsBackKey() || BackKey::AnyShown()) return false;
  // Finding one of the forms is enough; with none in the world the level is not in play.
  for (const char* form : kForms)
    if (world().Find(form)) return true;
  return false;
}

bool PlayKeys::PanelToRead() {
  if (world().Find(kIntroPanel)) return true;
  GameTutorial* tutorial = world().FindObjectOfType<GameTutorial>();
  return tutorial && Shown(tutorial->MsgPanel);
}

void PlayKeys::Update() {
  // 1. The back key: into the pause menu from play, out of it back to play.
  Vesk_GameController* level = world().FindObjectOfType<Vesk_GameController>();
  if (level && BackKey::Pressed() && !BackKey::AnyShown() && !SettingsPanel::HoldsBackKey()) {
    engine::GameObject* menu = level->Game_Elements.PauseMenu.Get();
    // The open menu is tested before InPlay, so leaving it does not depend on the level counting
    // as in play.
    if (menu && menu->ActiveSelf()) {
      menu->SetActive(false);
      level->ResumeGame();
    } else if (menu && InPlay()) {
      menu->SetActive(true);
      level->PauseGame();
    }
  }
  // 2. The pointer, captured only in play with nothing to read and click.
  engine::InputSystem::Of(world()).SetPointerCaptured(InPlay() && !PanelToRead());
}

// Update no longer runs once this is disabled, so the pointer is released here.
void PlayKeys::OnDisable() { engine::InputSystem::Of(world()).SetPointerCaptured(false); }

ENGINE_REGISTER(PlayKeys);

}  // namespace game
