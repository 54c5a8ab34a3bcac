#include "services/coins_reward_offerwall.h"

#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "services/ad_labels.h"
#include "services/service_messages.h"
#include "services/vesk_ads_manager.h"

namespace game {

namespace {

using engine::ads::AdSdk;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void CoinsRewardOfferwall::Describe(engine::TypeBuilder<CoinsRewardOfferwall>& t) {
  t.Field("OfferWallDialog", &CoinsRewardOfferwall::OfferWallDialog);
  t.Field("watchAdButton", &CoinsRewardOfferwall::watchAdButton);
  t.Field("SequenceID", &CoinsRewardOfferwall::SequenceID);
  t.Field("showOneTime", &CoinsRewardOfferwall::showOneTime);
  t.Field("coinsToGive", &CoinsRewardOfferwall::coinsToGive);
  t.Field("objectToSendMessage", &CoinsRewardOfferwall::objectToSendMessage);
  t.Field("messageMethodName", &CoinsRewardOfferwall::messageMethodName);
  t.Field("MainMenu", &CoinsRewardOfferwall::MainMenu);
  t.Operation(kShowRewardedVideo, &CoinsRewardOfferwall::ShowRewardedVideo);
  t.Operation(kCheckRewardedVideo, &CoinsRewardOfferwall::CheckRewardedVideo);
  t.Operation(kRewardedVideoCompleted, &CoinsRewardOfferwall::RewardedVideoCompleted);
}

ENGINE_REGISTER(CoinsRewardOfferwall);

// Pays only while enabled: subscribed on enable, unsubscribed on disable.
void CoinsRewardOfferwall::OnEnable() {
  if (AdSdk* sdk = AdSdk::Instance())
    subscription_ = sdk->SubscribeRewardedVideoCompleted([this] { RewardedVideoCompleted(); });
}

void CoinsRewardOfferwall::OnDisable() {
  if (subscription_ == 0) return;
  if (AdSdk* sdk = AdSdk::Instance()) sdk->UnsubscribeRewardedVideoCompleted(subscription_);
  subscription_ = 0;
}

void CoinsRewardOfferwall::Start() {
  // 1.-2. Waiting.
  SetActive(OfferWallDialog, false);
  SetButtonReady(false);
  // Without an SDK the button stays waiting.
  AdSdk* sdk = AdSdk::Instance();
  if (!sdk) return;
  // 3. A first video asked for.
  sdk->LoadRewardedVideo(SequenceID);
  // 4. Polled until one is ready.
  InvokeRepeating(kCheckRewardedVideo, 0, kPollSeconds);
}

// An ad covering the screen takes the button away at once; when it goes the button shows the
// video's state again.
void CoinsRewardOfferwall::Update() {
  AdSdk* sdk = AdSdk::Instance();
  const bool covered = sdk && sdk->CoversScreen();
  if (covered == covered_) return;
  covered_ = covered;
  if (covered) {
    SetButtonReady(false);
  } else if (IsInvoking(kCheckRewardedVideo) && sdk->IsRewardedVideoAvailable(SequenceID)) {
    SetButtonReady(true);  // otherwise the next poll asks for a video
  }
}

void CoinsRewardOfferwall::CheckRewardedVideo() {
  AdSdk* sdk = AdSdk::Instance();
  if (!sdk) return;
  // Under an ad the button waits; the next poll after it looks again.
  if (sdk->CoversScreen()) {
    SetButtonReady(false);
    return;
  }
  // 1.-2. None ready yet: say so and ask again.
  if (!sdk->IsRewardedVideoAvailable(SequenceID)) {
    engine::Log::Info(kNotAvailable);
    sdk->LoadRewardedVideo(SequenceID);
    return;
  }
  // 3. Ready.
  SetActive(OfferWallDialog, true);
  if (engine::Button* button = watchAdButton.Get()) button->gameObject().SetActive(true);
  SetButtonReady(true);
}

void CoinsRewardOfferwall::ShowRewardedVideo() {
  // A press can reach the button only while it is ready, never under another ad.
  if (AdSdk* sdk = AdSdk::Instance(); sdk && sdk->CoversScreen()) return;
  // 1. The video plays.
  Vesk_AdsManager::ShowRewardedVideo(SequenceID, kRewardedVideoLabel);
  // 2. Once only: the button is never made ready again while this component lives.
  if (showOneTime && IsInvoking(kCheckRewardedVideo)) CancelInvoke(kCheckRewardedVideo);
}

void CoinsRewardOfferwall::RewardedVideoCompleted() {
  // 1.-2. Waiting; the button's object stays active.
  SetActive(OfferWallDialog, false);
  SetButtonReady(false);
  // 3. Coins paid and saved, in the main menu only.
  if (MainMenu) {
    if (SaveData* record = SaveData::Instance()) {
      record->Coins += coinsToGive;
      Vesk_SaveLoad::SaveProgress();
    }
  }
  // 4. Nobody has to answer.
  if (engine::GameObject* target = objectToSendMessage.Get())
    target->SendMessage(messageMethodName, {}, engine::SendMessageOptions::DontRequireReceiver);
  // 5. The next video asked for.
  if (AdSdk* sdk = AdSdk::Instance()) sdk->LoadRewardedVideo(SequenceID);
}

void CoinsRewardOfferwall::SetButtonReady(bool ready) {
  engine::Button* button = watchAdButton.Get();
  if (!button) return;
  button->SetInteractable(ready);
  if (engine::Animator* animator = button->gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(ready);
}

}  // namespace game
