/*
 * Static front for game code that forwards each query to the current InputSystem. Input passes
 * false and TouchControls passes true to the named axis and button queries, which is how one
 * system tells the two layers apart. VirtualInput goes through TouchControls, so both give the
 * same answers.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace engine {
namespace {
// The fallback's type is whatever f returns, so both branches agree and literals such as false or
// 0.0f convert to it. Each call looks up the current system again, so nothing here holds on to a
// system that has been replaced.
template <class F>
auto Read(F f, decltype(f(std::declval<InputSystem&>())) fallback) {
  InputSystem* s = InputSystem::Current();
  return s ? f(*s) : fallback;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return Read([&](InputSystem& s) { return s.GetKey(key); }, false); }
bool Input::GetKeyDown(KeyCode key) { return Read([&](InputSystem& s) { return s.GetKeyDown(key); }, false); }
bool Input::GetKeyUp(KeyCode key) { return Read([&](InputSystem& s) { return s.GetKeyUp(key); }, false); }
float Input::GetAxis(std::string_view name) { return Read([&](InputSystem& s) { return s.GetAxis(name, false); }, 0.0f); }
bool Input::GetButton(std::string_view n) { return Read([&](InputSystem& s) { return s.GetButton(n, false); }, false); }
bool Input::GetButtonDown(std::string_view n) {
  return Read([&](InputSystem& s) { return s.GetButtonDown(n, false); }, false);
}
bool Input::GetButtonUp(std::string_view n) { return Read([&](InputSystem& s) { return s.GetButtonUp(n, false); }, false); }
Vector2 Input::MousePosition() { return Read([](InputSystem& s) { return s.MousePosition(); }, Vector2(0)); }

float TouchControls::GetAxis(std::string_view name) {
  return Read([&](InputSystem& s) { return s.GetAxis(name, true); }, 0.0f);
}
bool TouchControls::GetButton(std::string_view n) { return Read([&](InputSystem& s) { return s.GetButton(n, true); }, false); }
bool TouchControls::GetButtonDown(std::string_view n) {
  return Read([&](InputSystem& s) { return s.GetButtonDown(n, true); }, false);
}
bool TouchControls::GetButtonUp(std::string_view n) {
  return Read([&](InputSystem& s) { return s.GetButtonUp(n, true); }, false);
}

float VirtualInput::GetAxis(std::string_view name) { return TouchControls::GetAxis(name); }
bool VirtualInput::GetButton(std::string_view name) { return TouchControls::GetButton(name); }
bool VirtualInput::GetButtonDown(std::string_view name) { return TouchControls::GetButtonDown(name); }
bool VirtualInput::GetButtonUp(std::string_view name) { return TouchControls::GetButtonUp(name); }

}  // namespace engine
