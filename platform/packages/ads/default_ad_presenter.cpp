/*
 * Passes each frame's screen to the widget overlay or to the headless presenter, whichever fits at
 * that moment.
 */
#include "platform/packages/ads/default_ad_presenter.h"

#include "platform/core/application.h"

namespace engine::ads {

bool DefaultAdPresenter::DrawnInAWindow() {
  return !Application::IsHeadless() && SystemInfo::GraphicsDeviceName() != "none";
}

bool DefaultAdPresenter::Present(const AdScreen& screen) {
  if (DrawnInAWindow()) {
    // Made on the first frame drawn in a window and kept from then on, even if the window goes.
    if (!window_) window_ = std::make_unique<UiAdPresenter>(world_);
    return window_->Present(screen);
  }
  if (window_) window_->Present(AdScreen{});  // the window went: take the overlay down
  return headless_.Present(screen);
}

}  // namespace engine::ads
