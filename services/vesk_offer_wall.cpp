/*
 * Keeps the offer panel hidden until something else shows it, passes the button press to the ads
 * manager with this component's placement and label, and on completion marks the session, hides
 * the banner and closes the panel.
 */
#include "services/vesk_offer_wall.h"

#include "core/game_manager.h"
#include "platform/scene/register.h"
#include "services/ad_labels.h"
#include "services/service_messages.h"
#include "services/vesk_ads_manager.h"

namespace game {

void Vesk_OfferWall::Describe(engine::TypeBuilder<Vesk_OfferWall>& t) {
  t.Field("OfferWall", &Vesk_OfferWall::OfferWall);
  t.Field("SequenceID", &Vesk_OfferWall::SequenceID);
  // Both operations are bound by name, so scene content can call them.
  t.Operation(kShowRewardedVideo, &Vesk_OfferWall::ShowRewardedVideo);
  t.Operation(kRewardedVideoCompleted, &Vesk_OfferWall::RewardedVideoCompleted);
}

ENGINE_REGISTER(Vesk_OfferWall);

void Vesk_OfferWall::Start() {
  if (engine::GameObject* panel = OfferWall.Get()) panel->SetActive(false);
}

void Vesk_OfferWall::ShowRewardedVideo() { Vesk_AdsManager::ShowRewardedVideo(SequenceID, kRewardedVideoLabel); }

void Vesk_OfferWall::RewardedVideoCompleted() {
  GameManager::Instance().SessionAd = true;
  Vesk_AdsManager::HideBanner();
  if (engine::GameObject* panel = OfferWall.Get()) panel->SetActive(false);
}

}  // namespace game
