/*
 * Keeps a set of widgets in step with the AdScreen handed to Present. Present builds the two
 * canvases when needed, turns a close press into its return value, then has ShowFullScreen,
 * ShowBanners and ShowHosted adjust texts, rectangles and visibility. Banner strips and hosted
 * marks sit in pools filled through Mark, where surplus ones are hidden and used again. Widgets
 * are held as Ref because objects can be destroyed between frames, and a lost one then reads as
 * null.
 */
#include "platform/packages/ads/ui_ad_presenter.h"

#include <cmath>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine::ads {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kOneShotAnimation = 2.0f;  // seconds an icon that does not repeat keeps moving

// The first two vectors are corners as fractions of the parent, the last two are offsets from
// those corners.
GameObject* Widget(World& world, const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 oMin,
                   Vector2 oMax) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Set(aMin, aMax, oMin, oMax);
  return o;
}

// raycastTarget is off so that the text on the close button does not catch the press meant for the
// button.
Text* Label(World& world, GameObject* parent, const char* name, int fontSize) {
  GameObject* o = world.CreateObject(name, parent);
  auto* text = o->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

// The generation fills the high half, so a new object that reuses an index gets a different key:
// generation 1, index 5 gives 4294967301.
std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.generation) << 32) | id.index; }

// Rounds up, so 4.2 reads "5 s" and the count stays at "1 s" until nothing is left.
std::string Seconds(float remaining) { return std::to_string(static_cast<int>(std::ceil(remaining))) + " s"; }

}  // namespace

UiAdPresenter::~UiAdPresenter() {
  // The button's handler points at this presenter, which is going.
  if (Button* button = close_.Get()) button->RemoveAllListeners();
  if (GameObject* root = root_.Get()) world_.Destroy(root);
  if (GameObject* root = bannerRoot_.Get()) world_.Destroy(root);
  // Hosted marks are children of the game's own objects, so destroying the two canvases does not
  // remove them; banner strips do go with their canvas.
  for (const Ref<GameObject>& mark : hosted_)
    if (GameObject* o = mark.Get()) world_.Destroy(o);
}

// Falls back to 1 without an overlay, so ShowBanners can divide by it.
float UiAdPresenter::Scale() const {
  GameObject* root = root_.Get();
  return root ? UiSystem::Of(world_).ScaleFactor(*root) : 1.0f;
}

GameObject* UiAdPresenter::CloseButton() const {
  Button* button = close_.Get();
  return button ? &button->gameObject() : nullptr;
}

Text* UiAdPresenter::TitleText() const { return title_.Get(); }
Text* UiAdPresenter::CountdownText() const { return countdown_.Get(); }

// The canvas, and the full-screen panel with its title, countdown and close button (hidden).
void UiAdPresenter::Build() {
  GameObject* root = world_.CreateObject(kOverlayName);
  root->MarkPersistent();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root_ = root;
  // Banners need a second canvas because a canvas has a single sortingOrder, and they lie below
  // the game while the full-screen ad lies above it.
  GameObject* banners = world_.CreateObject(kBannersName);
  banners->MarkPersistent();
  banners->AddComponent<Canvas>()->sortingOrder = kBannersSortingOrder;
  bannerRoot_ = banners;

  GameObject* panel = Widget(world_, "Full Screen Ad", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 0.96f};
  panel_ = panel;
  GameObject* title = Widget(world_, "Title", panel, {0, 0.55f}, {1, 0.75f}, {0, 0}, {0, 0});
  title_ = Label(world_, title, "Text", 64);
  GameObject* countdown = Widget(world_, "Countdown", panel, {0, 0.35f}, {1, 0.5f}, {0, 0}, {0, 0});
  countdown_ = Label(world_, countdown, "Text", 48);

  // Anchored to the panel's top right corner: the offsets make a box 420 wide and 90 high, 40 in
  // from both edges.
  GameObject* close = Widget(world_, "Close", panel, {1, 1}, {1, 1}, {-460, -130}, {-40, -40});
  close->AddComponent<Image>()->color = Color{0.85f, 0.85f, 0.9f, 1};
  auto* button = close->AddComponent<Button>();
  // The handler only leaves a note. The ad ends in the next Present, whose result tells the SDK,
  // so no ad state changes in the middle of a button event.
  button->AddListener([this] { closePressed_ = true; });
  close_ = button;
  closeLabel_ = Label(world_, close, "Text", 36);
  closeLabel_->color = Color{0.1f, 0.1f, 0.1f, 1};
  panel->SetActive(false);
}

// 1. Build the overlay the first time something is shown. 2. A close pressed since the last
// frame ends the full-screen ad (it is taken down at once). 3. Full-screen ad, banners, hosted ads.
bool UiAdPresenter::Present(const AdScreen& screen) {
  const bool anything = screen.fullScreen || !screen.banners.empty() || !screen.hosted.empty();
  // Once built, the overlay is updated for an empty screen too; otherwise the last ads would stay
  // visible.
  if (!root_ && !anything) return false;
  if (!root_) Build();
  const bool closed = closePressed_ && screen.fullScreen.has_value();
  // Cleared even when no ad was up, so an old press cannot close the next ad.
  closePressed_ = false;
  // `screen` still holds the ad being closed, because the SDK drops it only after this returns
  // true; passing none hides the panel in this very frame.
  ShowFullScreen(closed ? std::nullopt : screen.fullScreen);
  ShowBanners(screen);
  ShowHosted(screen);
  return closed;
}

void UiAdPresenter::ShowFullScreen(const std::optional<FullScreenAdView>& shown) {
  GameObject* panel = panel_.Get();
  if (!panel) return;
  panel->SetActive(shown.has_value());
  if (!shown) return;
  const FullScreenAdView& ad = *shown;
  const bool rewarded = ad.kind == AdKind::Rewarded;
  title_->SetText(std::string(rewarded ? "Rewarded video" : "Advertisement") + ": " + ad.name);
  if (rewarded)
    countdown_->SetText(ad.watchedToEnd ? "Reward earned" : "Reward in " + Seconds(ad.remaining));
  else
    countdown_->SetText(ad.remaining > 0 ? Seconds(ad.remaining) : "");
  // The button works at any time; only its label tells whether closing now forfeits the reward.
  closeLabel_->SetText(rewarded && !ad.watchedToEnd ? "Skip (no reward)" : "Close");
}

// Returns the pool's widget at `index`, creating it if the slot is empty or its object is gone.
// `index` may be at most pool.size(), since a new slot is appended; callers count up from 0. The
// rectangle starts at zero size, so the caller has to set it.
GameObject* UiAdPresenter::Mark(std::vector<Ref<GameObject>>& pool, size_t index, const char* name,
                                 GameObject* parent) {
  if (index < pool.size() && pool[index]) {
    if (pool[index]->Parent() == parent) {
      pool[index]->SetName(name);
      return pool[index].Get();
    }
    world_.Destroy(pool[index].Get());  // it marked another host
  }
  GameObject* o = Widget(world_, name, parent, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  o->AddComponent<Image>();
  Label(world_, o, "Text", 24);
  if (index < pool.size())
    pool[index] = o;
  else
    pool.push_back(o);
  return o;
}

// A strip per banner view, centred at the top or bottom edge, its size in screen pixels.
void UiAdPresenter::ShowBanners(const AdScreen& screen) {
  const float scale = Scale();
  for (size_t i = 0; i < screen.banners.size(); ++i) {
    const BannerAdView& banner = screen.banners[i];
    GameObject* strip = Mark(banners_, i, "Banner", bannerRoot_.Get());
    // Offsets are in canvas units, so pixels are divided by the scale: a width of 320 at scale 2
    // gives 160 units, from -80 to 80 around the centre.
    const float w = static_cast<float>(banner.settings.width) / scale;
    const float h = static_cast<float>(banner.settings.height) / scale;
    const bool top = banner.settings.position == BannerPosition::Top;
    // Both anchors sit on one edge, and the strip grows inward from it: offsets -h to 0 at the
    // top, 0 to h at the bottom.
    strip->GetComponent<RectTransform>()->Set({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f},
                                              {-w / 2, top ? -h : 0}, {w / 2, top ? 0 : h});
    strip->SetActive(true);
    strip->GetComponent<Image>()->color = Color{0.95f, 0.8f, 0.2f, 1};
    Text* text = strip->GetComponentInChildren<Text>();
    text->SetText("Ad: " + banner.name);
    text->color = Color{0.1f, 0.1f, 0.1f, 1};
  }
  for (size_t i = screen.banners.size(); i < banners_.size(); ++i)
    if (GameObject* o = banners_[i].Get()) o->SetActive(false);
  bannersShown_ = screen.banners.size();
}

// A box over the host's rectangle, a child of the host (nothing while the host is off screen);
// icons move as asked.
void UiAdPresenter::ShowHosted(const AdScreen& screen) {
  UiSystem& ui = UiSystem::Of(world_);
  const double now = world_.clock().UnscaledTime();
  // Counts only the marks drawn. A skipped ad takes no slot, so later ads move down one, and Mark
  // rebuilds those that land on another host's widget.
  size_t shown = 0;
  for (const HostedAdView& ad : screen.hosted) {
    GameObject* host = ad.host.Get();
    if (!host || !host->ActiveInHierarchy()) continue;
    Rect r = ui.ScreenRect(*host);
    if (r.width <= 0 || r.height <= 0) continue;
    // try_emplace keeps the first time, so age runs from the first frame the ad was visible, not
    // from the call that asked for it.
    auto it = appeared_.try_emplace({Key(host->Id()), ad.sequence}, now).first;
    const float age = static_cast<float>(now - it->second);
    float grow = 0, shift = 0;
    if (ad.kind == AdKind::Icon && (ad.repeats || age < kOneShotAnimation)) {
      // Pulse swings the size by 8 percent, 1.5 times a second; Shake moves the box sideways by 6
      // percent of its width, 6 times a second. Otherwise both stay 0 and the box rests exactly on
      // the host.
      if (ad.animation == IconAnimation::Pulse) grow = 0.08f * std::sin(2 * kPi * 1.5f * age);
      if (ad.animation == IconAnimation::Shake) shift = 0.06f * r.width * std::sin(2 * kPi * 6 * age);
    }
    // Half the growth goes to each side: a width of 100 at a grow of 0.08 gives 4 left and 4
    // right, 108 in all.
    const float gx = r.width * grow / 2, gy = r.height * grow / 2;
    GameObject* mark = Mark(hosted_, shown++, ad.kind == AdKind::Icon ? "Icon Ad" : "Native Ad", host);
    mark->SetActive(true);
    const float hostScale = ui.ScaleFactor(*host);
    // The anchors span the host, so the box follows its size. `shift` enters both x offsets with
    // the same sign and moves the box without resizing it; dividing by hostScale turns pixels into
    // canvas units.
    mark->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {(-gx + shift) / hostScale, -gy / hostScale},
                                             {(gx + shift) / hostScale, gy / hostScale});
    auto* image = mark->GetComponent<Image>();
    image->color = ad.kind == AdKind::Icon ? Color{0.3f, 0.75f, 1, 1} : Color{0.9f, 0.9f, 0.95f, 1};
    // The mark must not catch touches meant for the host beneath it.
    image->raycastTarget = false;
    Text* text = mark->GetComponentInChildren<Text>();
    text->SetText(ad.kind == AdKind::Icon ? "AD" : "Sponsored: " + ad.name);
    text->color = Color{0.1f, 0.1f, 0.1f, 1};
  }
  for (size_t i = shown; i < hosted_.size(); ++i)
    if (GameObject* o = hosted_[i].Get()) o->SetActive(false);
  hostedShown_ = shown;
  // Forget the appearance of ads no longer shown, so they start their animation anew.
  std::erase_if(appeared_, [&](const auto& entry) {
    // Compared with the whole list, not just the marks drawn, so a host that is hidden for a while
    // keeps its start time and a one-shot icon does not move again on its return.
    for (const HostedAdView& ad : screen.hosted)
      if (ad.host && Key(ad.host.Id()) == entry.first.first && ad.sequence == entry.first.second) return false;
    return true;
  });
}

std::vector<GameObject*> UiAdPresenter::BannerStrips() const {
  std::vector<GameObject*> out;
  // The count comes from the last Present; strips destroyed since then are left out.
  for (size_t i = 0; i < bannersShown_ && i < banners_.size(); ++i)
    if (GameObject* o = banners_[i].Get()) out.push_back(o);
  return out;
}

std::vector<GameObject*> UiAdPresenter::HostedMarks() const {
  std::vector<GameObject*> out;
  // Only ads drawn in the last Present count, so the result can be shorter than the screen's
  // hosted list.
  for (size_t i = 0; i < hostedShown_ && i < hosted_.size(); ++i)
    if (GameObject* o = hosted_[i].Get()) out.push_back(o);
  return out;
}

}  // namespace engine::ads
