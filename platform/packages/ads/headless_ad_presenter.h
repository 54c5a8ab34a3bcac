#pragma once
// The presenter of a run without a window: nothing is drawn, and each full-screen ad is closed
// as soon as it has played (at once for a watch time of 0), so tests and demo runs go on.
#include "platform/packages/ads/ad_presenter.h"

namespace engine::ads {

class HeadlessAdPresenter final : public AdPresenter {
 public:
  bool Present(const AdScreen& screen) override;
  // What the last step showed, for tests.
  const AdScreen& LastScreen() const { return last_; }

 private:
  AdScreen last_;
};

}  // namespace engine::ads
