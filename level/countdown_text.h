#pragma once
// The countdown display: minutes and seconds, each with at least two digits ("01:29").
#include <string>

namespace game {

std::string CountdownText(int minutes, int seconds);

}  // namespace game
