#pragma once
// What the aim-and-shoot input hands over each frame: the aim and fire presses and the touch
// pad's two axes.
namespace game {

struct InputValue {
  bool Aim = false;
  bool Fire = false;
  float TouchPadMouseX = 0;
  float TouchPadMouseY = 0;

  void AssignValue(bool _Aim, bool _Fire, float _TouchPadMouseX, float _TouchPadMouseY) {
    Aim = _Aim;
    Fire = _Fire;
    TouchPadMouseX = _TouchPadMouseX;
    TouchPadMouseY = _TouchPadMouseY;
  }
};

}  // namespace game
