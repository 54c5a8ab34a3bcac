/*
 * Converts ad kinds to and from their settings names through one table indexed by the enum's
 * value.
 */
#include "platform/packages/ads/ad_types.h"

#include <array>

namespace engine::ads {
namespace {
// The order must match the enumerators of AdKind, since both directions cast between index and
// kind.
constexpr std::array<const char*, 5> kKindNames = {"interstitial", "rewarded", "banner", "icon", "native"};
}

const char* ToString(AdKind kind) {
  auto i = static_cast<size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i] : "unknown";
}

bool ParseAdKind(std::string_view name, AdKind& out) {
  for (size_t i = 0; i < kKindNames.size(); ++i)
    if (name == kKindNames[i]) {
      out = static_cast<AdKind>(i);
      return true;
    }
  return false;
}

}  // namespace engine::ads
