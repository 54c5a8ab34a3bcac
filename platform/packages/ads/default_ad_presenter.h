#pragma once
// The presenter the SDK of a run gets: the widget overlay (UiAdPresenter) while the game is
// drawn in a window, the headless presenter otherwise. It asks every frame, since the SDK may be
// set up while the first scene is built, before the window opens. "Drawn in a window": the run
// is not headless and a renderer has reported its graphics device (test programs have none).
#include <memory>

#include "platform/packages/ads/headless_ad_presenter.h"
#include "platform/packages/ads/ui_ad_presenter.h"

namespace engine::ads {

class DefaultAdPresenter final : public AdPresenter {
 public:
  explicit DefaultAdPresenter(World& world) : world_(world) {}
  bool Present(const AdScreen& screen) override;
  static bool DrawnInAWindow();

 private:
  World& world_;
  HeadlessAdPresenter headless_;
  std::unique_ptr<UiAdPresenter> window_;
};

}  // namespace engine::ads
