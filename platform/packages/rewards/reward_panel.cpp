/*
 * Turns the state of a RewardsService into widgets, and presses into calls on that service. Button
 * listeners do no work themselves: they set a flag or queue a row index, and the next Present
 * carries these out before it refreshes the widgets, so a frame already shows the result of the
 * presses it handled. The first Present builds the canvases; rows are added once the service
 * offers more rewards than there are rows, and rows no longer offered are switched off and kept.
 */
#include "platform/packages/rewards/reward_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/packages/rewards/rewards_service.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::rewards {
namespace {

constexpr float kRowHeight = 90;
const Color kPanelColour{0.08f, 0.1f, 0.16f, 0.94f};
const Color kDimColour{0, 0, 0, 0.6f};
const Color kButtonColour{0.95f, 0.75f, 0.2f, 1};
const Color kDark{0.1f, 0.1f, 0.1f, 1};

// Anchors are fractions of the parent and offsets are distances from them. With equal anchors the
// offsets alone give the size: {30, 30} to {260, 110} makes the toggle button 230 by 80.
GameObject* Box(World& world, const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 oMin,
                Vector2 oMax) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Set(aMin, aMax, oMin, oMax);
  return o;
}

Text* Caption(World& world, GameObject* parent, int fontSize, TextAnchor alignment, Color colour) {
  GameObject* o = Box(world, "Text", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = o->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->color = colour;
  // The caption covers its whole parent, so it must leave presses to the button beneath it.
  text->raycastTarget = false;
  return text;
}

Button* PushButton(World& world, const char* name, GameObject* parent, Vector2 anchor, Vector2 oMin, Vector2 oMax,
                   const char* label) {
  GameObject* o = Box(world, name, parent, anchor, anchor, oMin, oMax);
  o->AddComponent<Image>()->color = kButtonColour;
  Caption(world, o, 32, TextAnchor::MiddleCenter, kDark)->SetText(label);
  return o->AddComponent<Button>();
}

// Rounds up, so a reward with 0.3 seconds to go reads "in 0:01" and not "in 0:00". Hours appear
// from 3600 seconds on: 3725 gives "in 1:02:05".
std::string TimeLeft(double seconds) {
  const long long s = static_cast<long long>(std::ceil(seconds));
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "in %lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "in %lld:%02lld", s / 60, s % 60);
  return text;
}

std::string Prize(const Reward& reward) { return std::to_string(reward.amount) + " " + reward.unit; }

}  // namespace

RewardPanel::~RewardPanel() {
  // The listeners capture this panel, so they come off before it goes. Widgets never built or
  // already destroyed give null here and are passed over.
  for (Button* b : {toggle_.Get(), close_.Get(), daily_.claim.Get()})
    if (b) b->RemoveAllListeners();
  for (Row& row : timed_)
    if (Button* b = row.claim.Get()) b->RemoveAllListeners();
  if (GameObject* root = root_.Get()) world_.Destroy(root);
  if (GameObject* root = buttonRoot_.Get()) world_.Destroy(root);
}

void RewardPanel::Build() {
  GameObject* root = world_.CreateObject(kOverlayName);
  root->MarkPersistent();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root_ = root;
  GameObject* buttonRoot = world_.CreateObject(kButtonCanvasName);
  buttonRoot->MarkPersistent();
  buttonRoot->AddComponent<Canvas>()->sortingOrder = kButtonSortingOrder;
  buttonRoot_ = buttonRoot;
  Button* toggle = PushButton(world_, "Rewards Button", buttonRoot, {0, 0}, {30, 30}, {260, 110}, "Rewards");
  toggle->AddListener([this] { togglePressed_ = true; });
  toggle_ = toggle;

  GameObject* dim = Box(world_, "Rewards Panel", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  dim->AddComponent<Image>()->color = kDimColour;
  window_ = dim;
  GameObject* window = Box(world_, "Window", dim, {0.5f, 0.5f}, {0.5f, 0.5f}, {-480, -330}, {480, 330});
  window->AddComponent<Image>()->color = kPanelColour;
  box_ = window;
  GameObject* title = Box(world_, "Title", window, {0, 1}, {1, 1}, {0, -110}, {0, -20});
  Caption(world_, title, 56, TextAnchor::MiddleCenter, Color{1, 1, 1, 1})->SetText("Rewards");
  Button* close = PushButton(world_, "Close", window, {0.5f, 0}, {-120, 30}, {120, 110}, "Close");
  close->AddListener([this] { closePressed_ = true; });
  close_ = close;
  dim->SetActive(false);
}

// A row under the title: the prize on the left, the status in the middle, Claim on the right.
RewardPanel::Row RewardPanel::MakeRow(int slot, int index) {
  // Offsets run down from the window's top edge. Slot 0 spans -130 to -210 and slot 1 starts at
  // -220: each row is 80 high with a gap of 10.
  const float top = -130 - slot * kRowHeight;
  GameObject* o = Box(world_, index == kDaily ? "Daily Reward" : "Timed Reward", box_.Get(), {0, 1}, {1, 1},
                      {40, top - kRowHeight + 10}, {-40, top});
  Row row;
  row.object = o;
  GameObject* prize = Box(world_, "Prize", o, {0, 0}, {0.45f, 1}, {0, 0}, {0, 0});
  row.prize = Caption(world_, prize, 36, TextAnchor::MiddleLeft, Color{1, 1, 1, 1});
  GameObject* status = Box(world_, "Status", o, {0.45f, 0}, {0.75f, 1}, {0, 0}, {0, 0});
  row.status = Caption(world_, status, 32, TextAnchor::MiddleCenter, Color{0.8f, 0.85f, 0.9f, 1});
  Button* claim = PushButton(world_, "Claim", o, {1, 0.5f}, {-200, -35}, {0, 35}, "Claim");
  // Captures the index and not the row, because the row is returned by value and moves again when
  // timed_ grows.
  claim->AddListener([this, index] { claims_.push_back(index); });
  row.claim = claim;
  return row;
}

const RewardPanel::Row* RewardPanel::RowOf(int index) const {
  // Tested before the range check, which would turn the daily row's -1 away.
  if (index == kDaily) return daily_.object ? &daily_ : nullptr;
  return index >= 0 && index < static_cast<int>(timed_.size()) ? &timed_[index] : nullptr;
}

Button* RewardPanel::ClaimButton(int index) const {
  const Row* row = RowOf(index);
  return row ? row->claim.Get() : nullptr;
}

Text* RewardPanel::StatusText(int index) const {
  const Row* row = RowOf(index);
  return row ? row->status.Get() : nullptr;
}

void RewardPanel::Present(RewardsService& service) {
  if (!root_) Build();
  // 1. Presses since the last frame.
  if (togglePressed_) service.PanelOpen() ? service.ClosePanel() : service.OpenPanel();
  // Handled after the toggle, so the panel ends up closed when both were pressed in one frame.
  if (closePressed_) service.ClosePanel();
  togglePressed_ = closePressed_ = false;
  // Taken out of the member before the service is called, so a press queued during a claim waits
  // for the next Present instead of changing the list being walked. The clear() is needed because
  // a moved-from vector has no guaranteed content.
  const std::vector<int> claims = std::move(claims_);
  claims_.clear();
  for (int index : claims) index == kDaily ? service.ClaimDaily() : service.Claim(index);

  // 2. The button where the settings want it (the panel closes with it).
  const std::vector<std::string>& scenes = service.Settings().buttonScenes;
  const bool here = scenes.empty() || std::find(scenes.begin(), scenes.end(),
                                                world_.scenes().ActiveSceneName()) != scenes.end();
  toggle_->gameObject().SetActive(here);
  // Must come before the window is switched below, so that the panel disappears in the same frame
  // as its button.
  if (!here && service.PanelOpen()) service.ClosePanel();

  // 3. The rows, made the first time they are needed.
  window_->SetActive(service.PanelOpen());
  while (static_cast<int>(timed_.size()) < service.TimedCount())
    timed_.push_back(MakeRow(static_cast<int>(timed_.size()), static_cast<int>(timed_.size())));
  for (int i = 0; i < static_cast<int>(timed_.size()); ++i) {
    Row& row = timed_[i];
    const bool offered = i < service.TimedCount();
    row.object->SetActive(offered);
    // The settings and the service are asked about offered rewards only; a surplus row has no
    // entry to read.
    if (!offered) continue;
    const bool ready = service.IsReady(i);
    row.prize->SetText(Prize(service.Settings().timed[i].reward));
    row.status->SetText(ready ? "Ready" : TimeLeft(service.SecondsUntilReady(i)));
    row.claim->SetInteractable(ready);
  }
  // Comes after the timed rows are made, so that their number is the next slot down: with two
  // timed rewards the daily row takes slot 2, its top at -310.
  if (!daily_.object && service.DailyCount() > 0) daily_ = MakeRow(static_cast<int>(timed_.size()), kDaily);
  if (daily_.object) {
    daily_.object->SetActive(service.DailyCount() > 0);
    if (service.DailyCount() > 0) {
      const int day = service.DailyDay();
      const bool ready = service.IsDailyReady();
      // Days count from 1 and the list from 0, so day 1 shows daily[0]. The day must lie within
      // the list, which is why an empty one is ruled out first.
      daily_.prize->SetText("Day " + std::to_string(day) + ": " + Prize(service.Settings().daily[day - 1]));
      daily_.status->SetText(ready ? "Ready" : "Come back tomorrow");
      daily_.claim->SetInteractable(ready);
    }
  }
}

}  // namespace engine::rewards
