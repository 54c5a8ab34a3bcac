#pragma once
// The settings of the local ad SDK, read from the content file "ads.json":
//
//   {
//     "present": true,
//     "rateUsUrl": "https://example.com/rate",
//     "moreGamesUrl": "https://example.com/more",
//     "placements": [
//       {"sequence": 1, "name": "Main menu", "kinds": ["interstitial", "banner"], "watchTime": 2},
//       {"sequence": 3, "name": "Level reward", "kinds": ["rewarded"], "loadDelay": 0.5, "watchTime": 5}
//     ]
//   }
//
//   present       false: the game runs with no ad SDK at all (AdSdk::Instance() is null). Default true.
//   rateUsUrl     the rate-us address the SDK hands to the main menu. Default "".
//   moreGamesUrl  the more-games address. Default "".
//   placements    what each sequence number serves. Default none.
//     sequence    the placement's sequence number (whole number, each at most once).
//     name        a label shown on the ad; default "Placement <sequence>".
//     kinds       what it serves, one or more of "interstitial", "rewarded", "banner", "icon",
//                 "native" (the main menu asks one number for an interstitial and a banner).
//     loadDelay   seconds a rewarded video takes to load; default 0.
//     watchTime   seconds a full-screen ad plays; a rewarded video pays once it has played this
//                 long. Default 0. A headless run closes each ad as soon as it has played.
// Both times are real (unscaled) seconds: ads play while the game is frozen.
//
// A missing or unreadable file, text that is not JSON or not an object: a warning, and the
// defaults. A wrong setting or placement: a warning naming it, and that item is left out.
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/ads/ad_types.h"

namespace engine::ads {

struct AdPlacement {
  int sequence = 0;
  std::string name;
  std::vector<AdKind> kinds;
  float loadDelay = 0;
  float watchTime = 0;
  bool Serves(AdKind kind) const;
};

struct AdSettings {
  static constexpr const char* kFile = "ads.json";

  bool present = true;
  std::string rateUsUrl;
  std::string moreGamesUrl;
  std::vector<AdPlacement> placements;
  // Pacing of interstitials: at most one per `interstitialSpacing` seconds of play (0: no
  // limit), none until the player has played a level, none when the player goes back a screen.
  float interstitialSpacing = 0;
  bool interstitialsBeforeFirstLevel = true;
  bool interstitialsOnBack = true;

  // The placement of a sequence number, or null.
  const AdPlacement* Find(int sequence) const;
};

// Reads the settings from `text`; `source` names it in the warnings.
AdSettings ParseAdSettings(std::string_view text, std::string_view source);
// Reads the content file "ads.json" (see Resources::LoadText).
AdSettings LoadAdSettings();

}  // namespace engine::ads
