#pragma once
// The rating dialog: a row of stars that fill one after another when the player picks a rating,
// then the follow-up panel for a high rating or the one for a low rating. Until the player
// confirms, another star changes the rating; once confirmed ("RateUs" set), the dialog is never
// offered again.
#include <string>
#include <vector>

#include "platform/packages/tween/ease.h"
#include "platform/packages/tween/tween.h"
#include "platform/scene/arg.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"

namespace game {

// The store a build is published in.
enum class AppPlatforms { Google = 0, Apple = 1, Amazon = 2 };
ENGINE_ENUM_NAMES(AppPlatforms, "Google", "Apple", "Amazon")

// One web address per store.
struct Urls {
  ENGINE_RECORD(Urls)
  std::string Google;
  std::string Apple;
  std::string Amazon;
  static void Describe(engine::TypeBuilder<Urls>& t);
};

// Settings kept beside the dialog: the build's store and the rate and more-games addresses of
// each store. The dialog itself does not read them; the ad SDK's settings supply the addresses
// the menu opens.
struct RateUsScriptable {
  ENGINE_RECORD(RateUsScriptable)
  AppPlatforms Platforms = AppPlatforms::Google;
  Urls RateUrl;
  Urls MoreGamesUrl;
  static void Describe(engine::TypeBuilder<RateUsScriptable>& t);
};

class RateUs : public engine::Behaviour {
  ENGINE_TYPE(RateUs, engine::Behaviour)
 public:
  static constexpr const char* kRateUsKey = "RateUs";
  static constexpr const char* kAlreadyRated = "Already Rated";
  static constexpr float kStarSeconds = 0.1f;

  // The dialog the closing operations address: the last one started.
  static engine::Ref<RateUs> Instance;

  // Set with the scene content, in this order.
  engine::Ref<engine::GameObject> TweenPanel;  // pops in by its scale
  engine::Ease _ease = engine::Ease::BounceOut;
  std::vector<engine::Ref<engine::Image>> Stars;
  int RatingStar = 3;  // a rating above it counts as high
  engine::Ref<engine::GameObject> _RateUs;    // shown after a high rating
  engine::Ref<engine::GameObject> _ThankYou;  // shown after a low rating
  RateUsScriptable Settings;

  // Open (true) or close (false) the dialog.
  void ShowRateUs(bool val);
  // Confirm: close the dialog and remember that the player has rated.
  void ShowRateUs();
  // Close without remembering anything.
  void ThankYou();
  // The player picked `x` stars, 1 up to the number of star images.
  void OnclickStars(int x);

  static void Describe(engine::TypeBuilder<RateUs>& t);

 protected:
  void Start() override;

 private:
  // "ShowRateUs" in a scene binding: with a bool it opens or closes, without one it confirms.
  void ShowRateUsBinding(const engine::Arg& arg);
  void FillStars(int total);
  void SetFirstChildActive();

  int index = 0;
  int pick_ = 0;                    // counts the ratings picked; a fill of an older one stops
  engine::TweenId filling_ = 0;     // the star filling now
};

}  // namespace game
