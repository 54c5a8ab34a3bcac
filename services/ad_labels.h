#pragma once
// Labels of the ad requests the reward components make.
#include <string_view>

namespace game {

inline constexpr std::string_view kRewardedVideoLabel = "Rewarded Video";

}  // namespace game
