/*
 * Hands every caller the same counters, created on first call.
 */
#include "platform/desktop/gl/draw_stats.h"

namespace engine::desktop {

DrawStats& DrawCounters() {
  static DrawStats stats;
  return stats;
}

}  // namespace engine::desktop
