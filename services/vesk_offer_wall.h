#pragma once
// The offer of an ad-free run: a panel whose button shows a rewarded video. Once that video has
// been watched to the end (RewardedVideoCompleted, called by name from the scene), the run
// shows no more interstitials and banners and the banner goes.
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class Vesk_OfferWall : public engine::Behaviour {
  ENGINE_TYPE(Vesk_OfferWall, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> OfferWall;  // the offer panel
  int SequenceID = 0;                         // rewarded-video placement

  void ShowRewardedVideo();
  void RewardedVideoCompleted();

  static void Describe(engine::TypeBuilder<Vesk_OfferWall>& t);

 protected:
  void Start() override;
};

}  // namespace game
