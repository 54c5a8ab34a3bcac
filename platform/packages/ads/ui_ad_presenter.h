#pragma once
// The presenter of a run in a window: the ads as user-interface widgets on a canvas of their own,
// above every other canvas and kept across scene loads ("Ad Overlay"):
//   full-screen ad  a dark panel over the whole screen (it takes every touch) with the ad's
//                   kind and name, for a rewarded video the seconds until the reward, and a
//                   close button ("Skip (no reward)" while a rewarded video still plays)
//   banner          a strip of the view's size at the top or bottom of the screen, on a canvas
//                   of its own below the game's ("Ad Banners"), so that a dialog dims it
//   icon, native    a marked box over the host widget's rectangle, drawn as part of the host
//                   (a dialog over the host covers it too); an icon pulses or shakes as asked,
//                   without end or for its first two seconds
// The overlay is built the first time there is something to show.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/packages/ads/ad_presenter.h"
#include "platform/scene/handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace engine::ads {

class UiAdPresenter final : public AdPresenter {
 public:
  static constexpr const char* kOverlayName = "Ad Overlay";
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kBannersName = "Ad Banners";
  static constexpr int kBannersSortingOrder = -1000;

  explicit UiAdPresenter(World& world) : world_(world) {}
  ~UiAdPresenter() override;
  UiAdPresenter(const UiAdPresenter&) = delete;
  UiAdPresenter& operator=(const UiAdPresenter&) = delete;

  bool Present(const AdScreen& screen) override;

  // The widgets, for tests (null until built).
  GameObject* Overlay() const { return root_.Get(); }
  GameObject* FullScreenPanel() const { return panel_.Get(); }
  GameObject* CloseButton() const;
  Text* TitleText() const;
  Text* CountdownText() const;
  // Active banner strips and hosted-ad marks, in the order of the screen's lists.
  std::vector<GameObject*> BannerStrips() const;
  std::vector<GameObject*> HostedMarks() const;

 private:
  void Build();
  void ShowFullScreen(const std::optional<FullScreenAdView>& shown);
  void ShowBanners(const AdScreen& screen);
  void ShowHosted(const AdScreen& screen);
  GameObject* Mark(std::vector<Ref<GameObject>>& pool, size_t index, const char* name, GameObject* parent);
  float Scale() const;

  World& world_;
  Ref<GameObject> root_;
  Ref<GameObject> bannerRoot_;
  Ref<GameObject> panel_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Text> closeLabel_;
  Ref<Button> close_;
  std::vector<Ref<GameObject>> banners_;
  std::vector<Ref<GameObject>> hosted_;
  size_t bannersShown_ = 0;
  size_t hostedShown_ = 0;
  // When each hosted ad (host id, sequence) first appeared, for its animation.
  std::map<std::pair<std::uint64_t, int>, double> appeared_;
  bool closePressed_ = false;
};

}  // namespace engine::ads
