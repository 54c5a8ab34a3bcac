// The editable fields of the level's records, as the scene content names them.
#include "level/game_dialogues.h"
#include "level/game_over.h"
#include "level/level_data.h"
#include "level/player_attributes.h"
#include "level/reward_data.h"
#include "level/sfx_objects.h"
#include "platform/scene/register.h"

namespace game {

// The character takes over the position and rotation of this placement at the level start; the
// placements of levels not chosen are destroyed along with their roots.
void PlayerSpawn::Describe(engine::TypeBuilder<PlayerSpawn>& t) { t.Field("SpawnPoint", &PlayerSpawn::SpawnPoint); }

// The move needs both references: with either one missing, SetPlayerPosition returns early and the
// item stays where it is.
void ItemSpawner::Describe(engine::TypeBuilder<ItemSpawner>& t) {
  t.Field("Item", &ItemSpawner::Item);
  t.Field("SpawnPoint", &ItemSpawner::SpawnPoint);
}

// An empty Instruction does not stop the level; InitializeLevel logs a warning with the
// objective's 1-based number.
void Objectives_Info::Describe(engine::TypeBuilder<Objectives_Info>& t) {
  t.Field("FinishPoint", &Objectives_Info::FinishPoint);
  t.Field("Instruction", &Objectives_Info::Instruction);
}

// Every reward of a matching band is logged, but only Coins with an amount above zero reach the
// progress record.
void Reward_Info::Describe(engine::TypeBuilder<Reward_Info>& t) {
  t.Field("RewardType", &Reward_Info::RewardType);
  t.Field("RewardAmount", &Reward_Info::RewardAmount);
}

void Reward_Data::Describe(engine::TypeBuilder<Reward_Data>& t) {
  // Both bounds are whole percentages of the countdown left and belong to the band: 45 of 60
  // seconds left gives 75, which a band of 70 to 80 pays. Bands are checked one by one, so
  // overlapping ones each pay.
  t.Field("MinTime", &Reward_Data::MinTime).Range(1, 100);
  t.Field("MaxTime", &Reward_Data::MaxTime).Range(1, 100);
  t.Field("RewardInfo", &Reward_Data::RewardInfo);
}

void Level_Data::Describe(engine::TypeBuilder<Level_Data>& t) {
  t.Field("LevelObject", &Level_Data::LevelObject);
  t.Field("PrimaryPlayer", &Level_Data::PrimaryPlayer);
  t.Field("Items", &Level_Data::Items);
  t.Field("Objectives", &Level_Data::Objectives);
  t.Field("isTimeBased", &Level_Data::isTimeBased);
  // Within these two ranges the countdown runs from 10 seconds (0 and 10) to 3660 (60 and 60). The
  // minimum of 10 also keeps the divisor of the reward percentage above zero.
  t.Field("Minutes", &Level_Data::Minutes).Range(0, 60);
  t.Field("Seconds", &Level_Data::Seconds).Range(10, 60);
  t.Field("GiveReward", &Level_Data::GiveReward);
  t.Field("RewardLevels", &Level_Data::RewardLevels);
}

// A slot's place in the Players list is the player number chosen in the menus, so reordering the
// list changes who is spawned.
void Player_Attributes::Describe(engine::TypeBuilder<Player_Attributes>& t) {
  t.Field("PlayerObject", &Player_Attributes::PlayerObject);
  t.Field("isCanvasGroup", &Player_Attributes::isCanvasGroup);
  t.Field("_PlayerControlsGroup", &Player_Attributes::_PlayerControlsGroup);
  t.Field("isGameObject", &Player_Attributes::isGameObject);
  t.Field("_PlayerControlsObject", &Player_Attributes::_PlayerControlsObject);
}

// A win opens FinalComplete instead of LevelComplete when the level number equals PlayableLevels.
// An unset Introduction ends the countdown's wait at once.
void Game_Dialogues::Describe(engine::TypeBuilder<Game_Dialogues>& t) {
  t.Field("LevelComplete", &Game_Dialogues::LevelComplete);
  t.Field("FinalComplete", &Game_Dialogues::FinalComplete);
  t.Field("LevelFailed", &Game_Dialogues::LevelFailed);
  t.Field("ReasonObject", &Game_Dialogues::ReasonObject);
  t.Field("GameOverLogo", &Game_Dialogues::GameOverLogo);
  t.Field("GameOverText", &Game_Dialogues::GameOverText);
  t.Field("GameExit", &Game_Dialogues::GameExit);
  t.Field("PauseMenu", &Game_Dialogues::PauseMenu);
  t.Field("HelpScreen", &Game_Dialogues::HelpScreen);
  t.Field("LoadingScreen", &Game_Dialogues::LoadingScreen);
  t.Field("Timer", &Game_Dialogues::Timer);
  t.Field("Introduction", &Game_Dialogues::Introduction);
  t.Field("Timer_txt", &Game_Dialogues::Timer_txt);
  t.Field("InstructionText", &Game_Dialogues::InstructionText);
  t.Field("CoinsEarned", &Game_Dialogues::CoinsEarned);
  t.Field("PlayerControls", &Game_Dialogues::PlayerControls);
}

// CountDown is switched on for the last 15 seconds of a timed level and off again when the level
// ends.
void SFX_Objects::Describe(engine::TypeBuilder<SFX_Objects>& t) {
  t.Field("BGMusicLoops", &SFX_Objects::BGMusicLoops);
  t.Field("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX);
  t.Field("LevelFailedSFX", &SFX_Objects::LevelFailedSFX);
  t.Field("CountDown", &SFX_Objects::CountDown);
}

// Reasons are found by their index in States, so their order matters: the countdown running out
// passes 1.
void GameOver::Describe(engine::TypeBuilder<GameOver>& t) {
  t.Field("Icon", &GameOver::Icon);
  t.Field("Reason", &GameOver::Reason);
}

// Each record described above has its line here, so a new one takes an entry in both places.
ENGINE_REGISTER_RECORD(PlayerSpawn);
ENGINE_REGISTER_RECORD(ItemSpawner);
ENGINE_REGISTER_RECORD(Objectives_Info);
ENGINE_REGISTER_RECORD(Reward_Info);
ENGINE_REGISTER_RECORD(Reward_Data);
ENGINE_REGISTER_RECORD(Level_Data);
ENGINE_REGISTER_RECORD(Player_Attributes);
ENGINE_REGISTER_RECORD(Game_Dialogues);
ENGINE_REGISTER_RECORD(SFX_Objects);
ENGINE_REGISTER_RECORD(GameOver);

}  // namespace game
