#pragma once
// The level selection scene: one button per level under `LevelsPanel`, named by its level
// number. Levels up to the highest unlocked one (within `PlayableLevels`) can be picked, the
// others are shown locked; picking a level stores it in the game state and marks its button
// green, and the play button loads the next scene behind the loading screen.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/scenes.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_io.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

class Vesk_LevelSelection : public engine::Behaviour {
  ENGINE_TYPE(Vesk_LevelSelection, engine::Behaviour)
 public:
  // Set with the scene content, in this order.
  Scenes PreviousScene = Scenes::PlayerSelection;
  Scenes NextScene = Scenes::GamePlay;
  bool Locked = true;  // levels gated by progress
  int PlayableLevels = 6;
  engine::Ref<engine::GameObject> LoadingScreen;
  engine::Ref<engine::GameObject> LevelsPanel;
  engine::Ref<engine::Image> FillBar;
  engine::Ref<engine::AudioSource> ButtonClick;
  int SequenceID = 0;
  bool LoadingSequence = false;
  int LoadingSequenceID = 0;
  std::vector<engine::Ref<engine::Button>> LevelButtons;  // in level order, built at start
  engine::Color lockedColor{0.4f, 0.4f, 0.4f, 1};
  engine::Ref<engine::Button> PlayButton;

  void InitializeGame();
  void CacheButtons();
  void LevelsInit();
  void PlayLevel(int level);
  void Play();
  void BackBtn();
  void ShowAds(int id, std::string_view SceneName);

  engine::AsyncLoad* Loading() const { return async.get(); }

  // A level button's number: its object name as a decimal integer, or none.
  static std::optional<int> LevelNumber(std::string_view name);
  // The content check: every button under the panel must be named by its level number.
  void CheckContent(engine::FieldReader& problems) const;

  static void Describe(engine::TypeBuilder<Vesk_LevelSelection>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  // Buttons whose levels are available: positions below the highest unlocked level and
  // below PlayableLevels.
  bool Available(size_t index) const;
  static void Tint(engine::Button& button, engine::Color color);

  std::shared_ptr<engine::AsyncLoad> async;
};

}  // namespace game
