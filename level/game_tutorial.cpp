/*
 * Steps through the tutorial panels as a chain of routines: the start launches a wait for the
 * first panel, each accepted dismissal launches the timed wait for the next, and the last one
 * reports the task complete. The number x and the flag nextMsg together decide which dismissal
 * counts. The flag is false during both waits, so a repeated press cannot skip a panel.
 */
#include "level/game_tutorial.h"

#include "level/auto_type.h"
#include "core/game_manager.h"
#include "level/scene_switches.h"
#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

namespace {
constexpr float kNextMessageSeconds = 3;
}  // namespace

void GameTutorial::Start() {
  if (Instruction.empty()) {
    engine::Log::Error("No tutorial instructions have been assigned in the inspector !");
    return;
  }
  // Counting from the default of 0, this makes message 1 the one that can be dismissed.
  x = x + 1;
  StartRoutine(ShowFirstMsg());
}

engine::Routine GameTutorial::ShowFirstMsg() {
  while (!world().FindObjectsOfType<AutoType>().empty()) co_await engine::NextFrame{};
  SetActive(MsgPanel, true);
  SetActive(Instruction[0], true);
  nextMsg = true;
}

void GameTutorial::ShowInstruction(int count) {
  // 1. Only the message on screen can be dismissed, once.
  if (!nextMsg || count != x) return;
  // 2. Time runs again, the message panel and the instruction shown close.
  x = count + 1;
  engine::Time::SetTimeScale(1);
  SetActive(MsgPanel, false);
  SetActive(Instruction[static_cast<size_t>(count - 1)], false);
  nextMsg = false;
  // 3. The next message comes after its wait.
  StartRoutine(ShowNextMsg(count));
}

engine::Routine GameTutorial::ShowNextMsg(int shown) {
  co_await engine::WaitForSeconds(kNextMessageSeconds);
  // The 1-based number just dismissed is also the 0-based index of the next panel: of three
  // panels, shown = 1 opens Instruction[1], while shown = 3 equals the size and ends the tutorial.
  if (shown != static_cast<int>(Instruction.size())) {
    SetActive(MsgPanel, true);
    SetActive(Instruction[static_cast<size_t>(shown)], true);
    nextMsg = true;
  } else {
    GameManager::Instance().TaskComplete();
  }
}

void GameTutorial::Describe(engine::TypeBuilder<GameTutorial>& t) {
  t.Field("Instruction", &GameTutorial::Instruction);
  t.Field("MsgPanel", &GameTutorial::MsgPanel);
  t.Operation("ShowInstruction", &GameTutorial::ShowInstruction);
}

ENGINE_REGISTER(GameTutorial);

}  // namespace game
