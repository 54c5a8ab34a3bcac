#pragma once
// Everything the ad SDK shows at one moment: what a presenter draws.
#include <optional>
#include <string>
#include <vector>

#include "platform/packages/ads/ad_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"

namespace engine::ads {

// An interstitial or rewarded video covering the screen.
struct FullScreenAdView {
  AdKind kind = AdKind::Interstitial;
  int sequence = 0;
  std::string name;
  float watchTime = 0;
  float remaining = 0;        // seconds of play left; 0 once it has played to the end
  bool watchedToEnd = false;  // rewarded: the completed event has been raised
};

struct BannerAdView {
  int viewId = 0;
  BannerSettings settings;
  int sequence = 0;
  std::string name;
};

// An icon or native ad drawn over its host user-interface element.
struct HostedAdView {
  AdKind kind = AdKind::Icon;
  Ref<GameObject> host;
  int sequence = 0;
  std::string name;
  IconAnimation animation = IconAnimation::None;  // icons only
  bool repeats = false;                           // icons only
};

struct AdScreen {
  std::optional<FullScreenAdView> fullScreen;
  std::vector<BannerAdView> banners;
  std::vector<HostedAdView> hosted;
};

}  // namespace engine::ads
