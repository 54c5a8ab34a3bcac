// Objectives one after another, and the check that decides between going on, a win and a loss.
#include "core/game_manager.h"
#include "level/scene_switches.h"
#include "level/vesk_game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace game {

namespace {
constexpr const char* kNoObjectives = "No Objectives have been defined in the inspector !";
}  // namespace

void Vesk_GameController::ActivateFinishPoint() {
  Level_Data* level = RunningLevel();
  if (!level) return;
  const std::vector<Objectives_Info>& objectives = level->Objectives;
  const size_t done = static_cast<size_t>(FinishCount);
  // 1. The completed objective's finish point goes; after the last one nothing follows.
  if (done > 0 && done <= objectives.size()) SetActive(objectives[done - 1].FinishPoint, false);
  if (done >= objectives.size()) return;
  // 2.-3. The next one's finish point and instruction.
  SetActive(objectives[done].FinishPoint, true);
  ShowInstruction();
}

void Vesk_GameController::ShowInstruction() {
  Level_Data* level = RunningLevel();
  if (!level || FinishCount < 0 || FinishCount >= static_cast<int>(level->Objectives.size())) return;
  if (engine::Text* text = Game_Elements.InstructionText.Get())
    text->SetText(level->Objectives[static_cast<size_t>(FinishCount)].Instruction);
  ++FinishCount;
}

void Vesk_GameController::OnLevelCheck(int reasonIndex) {
  const GameManager& game = GameManager::Instance();
  // 1. The objectives left, as the game state counts them.
  ObjectivesLeft = game.Objectives;
  // Once a win or a loss is on its way, a later report (hurt during the win delay, an objective
  // after the loss) would bring a second dialog: it is ignored.
  if (outcomeDecided_) {
    engine::Log::Warning("Level outcome already decided, ignoring the report !");
    return;
  }
  const Level_Data* level = RunningLevel();
  const bool hasObjectives = level && !level->Objectives.empty();
  const bool lost = game.GameStatus == GameManager::kLoose;
  // 2. Objectives open and not lost: the next objective.
  if (game.Objectives >= 1 && !lost) {
    if (hasObjectives) {
      ActivateFinishPoint();
    } else {
      engine::Log::Warning(kNoObjectives);
    }
    return;
  }
  engine::AudioSource* fx = FX_AudioSource ? FX_AudioSource->GetComponent<engine::AudioSource>() : nullptr;
  // 3. Objectives open and lost: the loss.
  if (game.Objectives >= 1) {
    outcomeDecided_ = true;
    DisableAudio();
    if (ReasonBased) SetGameOverReason(reasonIndex);
    if (fx) fx->PlayOneShot(SFX_Elements.LevelFailedSFX);
    StartRoutine(OnLevelStatus());
    return;
  }
  // 4. No objective left: the win.
  outcomeDecided_ = true;
  if (hasObjectives) {
    ActivateFinishPoint();
  } else {
    engine::Log::Warning(kNoObjectives);
  }
  if (level && level->GiveReward) GiveRewards();
  DisableAudio();
  if (fx) fx->PlayOneShot(SFX_Elements.LevelCompleteSFX);
  StartRoutine(OnLevelStatus());
}

}  // namespace game
