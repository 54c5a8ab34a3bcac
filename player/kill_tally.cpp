// The level's kill tally: every enemy death is counted and shown against the level's target, and
// the kill that reaches the target pays the kill reward, saves and completes one objective. A
// level without a kill target shows its kills alone.
#include <string>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/core/log.h"
#include "player/handler.h"

namespace game {

const int* Handler::KillTarget() const {
  const int index = GameManager::Instance().CurrentLevel - 1;
  if (index < 0 || index >= static_cast<int>(LevelKills.size())) return nullptr;
  return &LevelKills[static_cast<size_t>(index)];
}

// "kills / target", for example "3 / 10"; the kills alone on a level without a kill target.
void Handler::WriteKillsText() {
  const int* target = KillTarget();
  if (!target)
    engine::Log::Error("LevelKills has no kill target for Level->" + std::to_string(GameManager::Instance().CurrentLevel) +
                       " in the inspector !");
  std::string shown = std::to_string(Kills);
  if (!target) shown += " / ?";
  else if (*target != kNoKillTarget) shown += " / " + std::to_string(*target);
  if (engine::Text* text = KillsText.Get()) text->SetText(shown);
}

void Handler::OnLevelCompleteCondition() {
  GameManager& game = GameManager::Instance();
  // 1.-2. One kill more, and the kill text shows it.
  Kills += 1;
  WriteKillsText();
  // 3. Below the target (or a level without one): nothing more. Kills beyond the target still
  // count, but the reward is paid and the objective reported once per level.
  const int* target = KillTarget();
  if (!target || *target == kNoKillTarget || Kills < *target || rewardPaid_) return;
  rewardPaid_ = true;
  // 4.-6. The reward, scaled by the level number, paid and saved.
  LevelReward *= game.CurrentLevel;
  if (SaveData* record = SaveData::Instance()) {
    record->Coins += LevelReward;
    Vesk_SaveLoad::SaveProgress();
  } else {
    engine::Log::Error("Kill reward of " + std::to_string(LevelReward) + " coins not paid: no progress record");
  }
  // 7. The objective is complete.
  game.TaskComplete();
}

}  // namespace game
