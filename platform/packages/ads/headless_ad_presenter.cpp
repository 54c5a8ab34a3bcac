/*
 * Keeps a copy of each screen and reports a close once no play time remains.
 */
#include "platform/packages/ads/headless_ad_presenter.h"

namespace engine::ads {

bool HeadlessAdPresenter::Present(const AdScreen& screen) {
  last_ = screen;
  return screen.fullScreen && screen.fullScreen->remaining <= 0;
}

}  // namespace engine::ads
