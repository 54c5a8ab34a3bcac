#pragma once
// The small value types that pass between the game and the ad SDK.
#include <string>
#include <string_view>

#include "platform/scene/field_traits.h"

namespace engine::ads {

// What a placement can serve.
enum class AdKind { Interstitial, Rewarded, Banner, Icon, Native };
// The names used in the settings file: "interstitial", "rewarded", "banner", "icon", "native".
const char* ToString(AdKind kind);
bool ParseAdKind(std::string_view name, AdKind& out);

// How an icon ad moves: none 0, shake 1, pulse 2 (set on icon slots in the scene content).
enum class IconAnimation { None, Shake, Pulse };
ENGINE_ENUM_NAMES(IconAnimation, "None", "Shake", "Pulse")

enum class BannerPosition { Top, Bottom };

// Where and how large a banner view draws its banner, in screen pixels.
struct BannerSettings {
  BannerPosition position = BannerPosition::Bottom;
  int width = 320;
  int height = 50;
  bool operator==(const BannerSettings&) const = default;
};

// A place on screen for banners, made by the SDK (AdSdk::CreateBannerView) and kept by the game.
class BannerView {
 public:
  BannerView(int id, BannerSettings settings) : id_(id), settings_(settings) {}
  int Id() const { return id_; }
  const BannerSettings& Settings() const { return settings_; }

 private:
  int id_;
  BannerSettings settings_;
};

}  // namespace engine::ads
