#pragma once
// Names the menu screens answer to from their buttons where several screens share the name.
namespace game {

inline constexpr const char* kBackBtn = "BackBtn";
inline constexpr const char* kPlayLevel = "PlayLevel";

}  // namespace game
