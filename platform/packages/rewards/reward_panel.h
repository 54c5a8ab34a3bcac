#pragma once
// The claim panel of the rewards service in a window, as widgets on a canvas of its own kept
// across scene loads ("Rewards Overlay", below the ads' overlay):
//   a "Rewards" button in the lower left corner opens and closes the panel, on a canvas below the
//   game's ("Rewards Button"), so that the screen's own dialogs cover it; it shows only in the
//   scenes the settings name (`buttonScenes`; none named: every scene);
//   the panel dims the whole screen below it;
//   the panel lists each timed reward (its prize, "Ready" or the time left, a Claim button that
//   works only when it is ready) and today's daily reward (its day and prize, a Claim button
//   while it is still open), and a Close button.
// Presses are carried out on the next Present, against the service shown then.
#include <optional>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::rewards {

class RewardsService;

class RewardPanel {
 public:
  static constexpr const char* kOverlayName = "Rewards Overlay";
  static constexpr int kSortingOrder = 29000;
  static constexpr const char* kButtonCanvasName = "Rewards Button";
  static constexpr int kButtonSortingOrder = -900;
  static constexpr int kDaily = -1;  // the daily row's index among the claim buttons

  explicit RewardPanel(World& world) : world_(world) {}
  ~RewardPanel();
  RewardPanel(const RewardPanel&) = delete;
  RewardPanel& operator=(const RewardPanel&) = delete;

  // 1. Presses since the last call; 2. the rows as the service is now.
  void Present(RewardsService& service);

  // The widgets, for tests (null until built).
  GameObject* Overlay() const { return root_.Get(); }
  GameObject* Window() const { return window_.Get(); }
  Button* ToggleButton() const { return toggle_.Get(); }
  Button* CloseButton() const { return close_.Get(); }
  // The claim button and the status text of timed reward `index`, or of the daily row (kDaily).
  Button* ClaimButton(int index) const;
  Text* StatusText(int index) const;

 private:
  struct Row {
    Ref<GameObject> object;
    Ref<Text> prize;
    Ref<Text> status;
    Ref<Button> claim;
  };
  void Build();
  Row MakeRow(int slot, int index);
  const Row* RowOf(int index) const;

  World& world_;
  Ref<GameObject> root_;
  Ref<GameObject> buttonRoot_;
  Ref<GameObject> window_;  // the dimming over the screen, with the panel itself inside
  Ref<GameObject> box_;
  Ref<Button> toggle_;
  Ref<Button> close_;
  std::vector<Row> timed_;
  Row daily_;
  bool togglePressed_ = false;
  bool closePressed_ = false;
  std::vector<int> claims_;
};

}  // namespace engine::rewards
