#pragma once
// A watch-a-video-for-coins button: disabled until the ad SDK has a rewarded video ready for
// its placement, shows the video when pressed, and for every rewarded video watched to the end
// (whatever its placement) pays `coinsToGive` into the progress record, saves, and notifies
// another object by name.
//
//   Waiting  dialog hidden, button non-interactable, its animation off   (start; after a video)
//   Ready    dialog shown, button active and interactable, animation on  (a poll finds a video)
// While an interstitial or a video covers the screen the button waits, whatever the video's state.
#include <string>

#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"

namespace game {

class CoinsRewardOfferwall : public engine::Behaviour {
  ENGINE_TYPE(CoinsRewardOfferwall, engine::Behaviour)
 public:
  static constexpr const char* kNotAvailable = "Rewarded Video Not Available !";
  static constexpr float kPollSeconds = 0.1f;

  // Set with the scene content, in this order.
  engine::Ref<engine::GameObject> OfferWallDialog;  // optional
  engine::Ref<engine::Button> watchAdButton;        // optional
  int SequenceID = 0;
  bool showOneTime = false;
  int coinsToGive = 1000;
  engine::Ref<engine::GameObject> objectToSendMessage;  // optional
  std::string messageMethodName;
  bool MainMenu = false;  // pay into the progress record; otherwise only notify

  void ShowRewardedVideo();
  void CheckRewardedVideo();
  void RewardedVideoCompleted();

  static void Describe(engine::TypeBuilder<CoinsRewardOfferwall>& t);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The button's looks: interactable and animated, or not.
  void SetButtonReady(bool ready);

  engine::ads::HandlerId subscription_ = 0;
  bool covered_ = false;  // an ad covered the screen at the last update
};

}  // namespace game
