/*
 * Turns the buttons under the levels panel into an ordered list of levels, opens those that the
 * saved progress and the scene's limit allow, and loads the next scene when play is pressed. Start
 * fills LevelButtons first and only then sets each button's look, since the second step walks that
 * list. Index i in the list stands for level i + 1 throughout. Picking a level only records it in
 * GameManager and enables the play button; Play then starts the loading routine, whose handle
 * Update reads to move the bar.
 */
#include "frontend/vesk_level_selection.h"

#include "frontend/back_key.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "core/save_data.h"
#include "frontend/frontend_messages.h"
#include "frontend/frontend_names.h"
#include "frontend/object_rotator.h"
#include "frontend/scene_loading.h"
#include "level/scene_switches.h"
#include "platform/input/input.h"
#include "platform/scene/register.h"
#include "platform/ui/text.h"
#include "services/vesk_ads_manager.h"

namespace game {

namespace {

constexpr engine::Color kPickedColor{0, 1, 0, 1};

// Child `index` of a level button: 0 the spinning decoration, 1 the number, 2 the lock icon.
engine::GameObject* ChildOf(const engine::Button& button, size_t index) {
  // An index past the last child gives null, so a button with fewer children just goes without
  // that part.
  const auto& children = button.gameObject().Children();
  return index < children.size() ? children[index] : nullptr;
}

void ShowChild(const engine::Button& button, size_t index, bool shown) {
  if (engine::GameObject* child = ChildOf(button, index)) child->SetActive(shown);
}

// Without a save record the answer is 1, which leaves only the first level open.
int HighestUnlockedLevel() {
  const SaveData* record = SaveData::Instance();
  return record ? record->Level : 1;
}

}  // namespace

void Vesk_LevelSelection::Describe(engine::TypeBuilder<Vesk_LevelSelection>& t) {
  t.Field("PreviousScene", &Vesk_LevelSelection::PreviousScene).NamesScene();
  t.Field("NextScene", &Vesk_LevelSelection::NextScene).NamesScene();
  t.Field("Locked", &Vesk_LevelSelection::Locked);
  t.Field("PlayableLevels", &Vesk_LevelSelection::PlayableLevels);
  t.Field("LoadingScreen", &Vesk_LevelSelection::LoadingScreen);
  t.Field("LevelsPanel", &Vesk_LevelSelection::LevelsPanel);
  t.Field("FillBar", &Vesk_LevelSelection::FillBar);
  t.Field("ButtonClick", &Vesk_LevelSelection::ButtonClick);
  t.Field("SequenceID", &Vesk_LevelSelection::SequenceID);
  t.Field("LoadingSequence", &Vesk_LevelSelection::LoadingSequence);
  t.Field("LoadingSequenceID", &Vesk_LevelSelection::LoadingSequenceID);
  t.Field("lockedColor", &Vesk_LevelSelection::lockedColor);
  t.Field("PlayButton", &Vesk_LevelSelection::PlayButton);
  t.Operation(kPlayLevel, &Vesk_LevelSelection::PlayLevel);
  t.Operation("Play", &Vesk_LevelSelection::Play);
  t.Operation(kBackBtn, &Vesk_LevelSelection::BackBtn);
  t.Check(&Vesk_LevelSelection::CheckContent);
}

ENGINE_REGISTER(Vesk_LevelSelection);

// The whole name has to be a number: "12" gives 12, while "12a" stops before the end and gives
// nothing. An empty name or a number too large for an int gives nothing as well.
std::optional<int> Vesk_LevelSelection::LevelNumber(std::string_view name) {
  int number = 0;
  const char* end = name.data() + name.size();
  auto [at, error] = std::from_chars(name.data(), end, number);
  if (error != std::errc() || at != end || name.empty()) return std::nullopt;
  return number;
}

// Uses the same LevelNumber test as CacheButtons, so what is reported here is what would stay
// locked there. It only reports and changes no button.
void Vesk_LevelSelection::CheckContent(engine::FieldReader& problems) const {
  const engine::GameObject* panel = LevelsPanel.Get();
  if (!panel) return;
  for (const engine::Button* button : panel->GetComponentsInChildren<engine::Button>(true))
    if (!LevelNumber(button->gameObject().Name()))
      problems.Problem("level button \"" + button->gameObject().Path() +
                       "\" is not named by its level number; it stays locked");
}

void Vesk_LevelSelection::Start() {
  // 1. The screen's entry logged.
  frontend::LogScreenEvent(frontend::kLevelSelectionStarted, frontend::kStarted);
  // 2. The loading bar empty; time and sound run.
  if (engine::Image* bar = FillBar.Get()) bar->SetFillAmount(0);
  frontend::ResumeWorld();
  SetActive(LoadingScreen, false);
  // 3. The first start of the run.
  if (!GameManager::Instance().Initialized) InitializeGame();
  // 4.-6. The level buttons found, locked and unlocked, and the screen's ads.
  CacheButtons();
  // Needs the list that CacheButtons has just filled; with an empty list it would set up nothing.
  LevelsInit();
  ShowAds(SequenceID, frontend::kLevelSelectionLabel);
}

// A dialog's own back key may already have closed it earlier in this frame, and then AnyShown is
// false. The AnsweredThisFrame test keeps that same press from leaving the screen too. `async`
// stays null until a load has begun, and the bar is left alone until then.
void Vesk_LevelSelection::Update() {
  // 1. The back key (Escape or a controller's B) leaves at once, unless a dialog answers it.
  if (BackKey::Pressed() && !BackKey::AnyShown() && !BackKey::AnsweredThisFrame()) {
    engine::SceneLoader::LoadScene(engine::EnumName(PreviousScene));
    return;
  }
  // 2. The loading bar follows the scene load.
  if (async) frontend::ShowLoadProgress(*async, FillBar.Get());
}

void Vesk_LevelSelection::InitializeGame() { game::InitializeGame(); }

// Positions decide the levels, not the names: buttons named "2", "5" and "9" become levels 1, 2
// and 3 and get those numbers as labels. Equal names keep the order in which they were found,
// because the sort is stable. Earlier listeners are not removed here, so a second call would add
// another one to each button.
void Vesk_LevelSelection::CacheButtons() {
  engine::GameObject* panel = LevelsPanel.Get();
  if (!panel) return;
  // 1. Every active button of the panel's subtree; one not named by a number stays locked.
  std::vector<std::pair<int, engine::Button*>> numbered;
  for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>()) {
    if (std::optional<int> number = LevelNumber(button->gameObject().Name())) {
      numbered.emplace_back(*number, button);
    } else {
      button->SetInteractable(false);
    }
  }
  // 2. Ordered by the numbers of their names.
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // 3. A button starts the level of its position, and clicks.
  LevelButtons.clear();
  for (size_t i = 0; i < numbered.size(); ++i) {
    engine::Button& button = *numbered[i].second;
    const int level = static_cast<int>(i) + 1;
    LevelButtons.push_back(&button);
    if (engine::GameObject* label = ChildOf(button, 1))
      if (engine::Text* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(level));
    // `level` is captured by value, so each button keeps its own number after the loop has moved
    // on.
    button.AddListener([this, level] {
      PlayLevel(level);
      if (engine::AudioSource* click = ButtonClick.Get()) click->Play();
    });
  }
}

// Both limits compare with a zero-based index. With a saved level of 3 and PlayableLevels at 10,
// indexes 0 to 2 pass, which are levels 1 to 3; with PlayableLevels at 2, only 0 and 1 do.
bool Vesk_LevelSelection::Available(size_t index) const {
  const int i = static_cast<int>(index);
  return i < HighestUnlockedLevel() && i < PlayableLevels;
}

// A button without an image on its own object is left as it is.
void Vesk_LevelSelection::Tint(engine::Button& button, engine::Color color) {
  if (engine::Image* image = button.gameObject().GetComponent<engine::Image>()) image->color = color;
}

void Vesk_LevelSelection::LevelsInit() {
  // With `Locked` off the saved progress is not consulted: PlayableLevels alone decides, and
  // colours and children keep what the scene gave them.
  if (!Locked) {
    for (size_t i = 0; i < LevelButtons.size(); ++i)
      if (engine::Button* button = LevelButtons[i].Get()) button->SetInteractable(static_cast<int>(i) < PlayableLevels);
    return;
  }
  for (size_t i = 0; i < LevelButtons.size(); ++i) {
    engine::Button* button = LevelButtons[i].Get();
    if (!button) continue;
    // 1. Locked by default.
    button->SetInteractable(false);
    ShowChild(*button, 1, false);
    // The lock icon and the decoration are not touched for a locked button, so both show as the
    // scene set them up.
    Tint(*button, lockedColor);
    // 2. Available: playable, numbered, spinning, without the lock.
    if (!Available(i)) continue;
    button->SetInteractable(true);
    ShowChild(*button, 1, true);
    ShowChild(*button, 2, false);
    if (engine::GameObject* decoration = ChildOf(*button, 0))
      if (ObjectRotator* rotator = decoration->GetComponent<ObjectRotator>()) rotator->SetEnabled(true);
    Tint(*button, engine::Color::White());
  }
}

// Called by the listeners from CacheButtons and also offered as a named operation, so `level` may
// come from outside the list. Whitening comes before highlighting; the other way round, the picked
// button would lose its colour at once.
void Vesk_LevelSelection::PlayLevel(int level) {
  // 1. The choice logged.
  frontend::LogScreenEvent(frontend::kLevelSelectionCompleted, frontend::kCompleted);
  // 2. The chosen level kept for the gameplay scene.
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = level;
  game.SessionStatus = 1;
  // 3. Play can be pressed.
  if (engine::Button* play = PlayButton.Get()) play->SetInteractable(true);
  // 4. Every open level's button back to white.
  for (size_t i = 0; i < LevelButtons.size(); ++i)
    if (engine::Button* button = LevelButtons[i].Get(); button && Available(i)) Tint(*button, engine::Color::White());
  // 5. The chosen one highlighted.
  const size_t picked = static_cast<size_t>(level - 1);
  // Level 0 would turn into a huge index once converted to unsigned, so the lower bound is checked
  // on the signed value.
  if (level >= 1 && picked < LevelButtons.size())
    if (engine::Button* button = LevelButtons[picked].Get()) Tint(*button, kPickedColor);
}

void Vesk_LevelSelection::Play() {
  SetActive(LoadingScreen, true);
  // The routine gets the address of the member `async` and stores the load there, which is how
  // Update comes to see it.
  StartRoutine(frontend::LoadBehindLoadingScreen(LoadingSequence, LoadingSequenceID, NextScene, &async));
}

void Vesk_LevelSelection::BackBtn() {
  frontend::LogScreenEvent(frontend::kLevelSelectionToPlayerSelection, frontend::kCompleted);
  // The scene is loaded by the name of its enum value, so the two have to match.
  engine::SceneLoader::LoadScene(engine::EnumName(PreviousScene));
}

void Vesk_LevelSelection::ShowAds(int id, std::string_view SceneName) { Vesk_AdsManager::ShowInterstitial(id, SceneName); }

}  // namespace game
