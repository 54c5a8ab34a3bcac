#pragma once
// Keys of the keyboard, the mouse buttons and the gamepad buttons, each with the name content
// files use for it ("C", "Space", "Mouse0", "JoystickButton0", ...).
#include <optional>
#include <string_view>

#include "platform/scene/field_traits.h"

namespace engine {

#define ENGINE_KEY_CODES(X)                                                                       \
  X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete)                              \
  X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)       \
  X(Alpha9)                                                                                       \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S)  \
  X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                              \
  X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow)                                              \
  X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)                \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                      \
  X(Mouse0) X(Mouse1) X(Mouse2)                                                                   \
  X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3)                     \
  X(JoystickButton4) X(JoystickButton5) X(JoystickButton6) X(JoystickButton7)                     \
  X(JoystickButton8) X(JoystickButton9)

#define ENGINE_KEY_ENUM(name) name,
enum class KeyCode { ENGINE_KEY_CODES(ENGINE_KEY_ENUM) Count };
#undef ENGINE_KEY_ENUM

#define ENGINE_KEY_NAME(name) #name,
ENGINE_ENUM_NAMES(KeyCode, ENGINE_KEY_CODES(ENGINE_KEY_NAME))
#undef ENGINE_KEY_NAME

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key of a content name, or nothing for an unknown name.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
