#pragma once
// Draws what the ad SDK shows and hands back what the player did with it. The SDK owns the
// playing time and the reward; a presenter only shows it and reports the close button.
#include "platform/packages/ads/ad_screen.h"

namespace engine::ads {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Once per frame step, with everything on screen now. Returns true when the player closed the
  // full-screen ad since the last call (a rewarded video closed before its end pays nothing).
  virtual bool Present(const AdScreen& screen) = 0;
};

}  // namespace engine::ads
