#pragma once
// Keyboard, mouse and game controllers (SDL) into the world's input system: keys and buttons by
// key code, mouse movement and wheel as per-frame axes, sticks as held axes. The input layer's
// mapping table turns them into the names game code reads.
//
//   keyboard          KeyCode of the key (letters, digits, arrows, Space, Shift, F1..F12, ...)
//   mouse buttons     Mouse0 (left), Mouse1 (right), Mouse2 (middle)
//   mouse movement    "Mouse X", "Mouse Y" (up positive), a tenth of a unit per pixel
//   mouse wheel       "Mouse ScrollWheel", one unit per notch
//   pointer           MousePosition in pixels from the lower left corner
//   game controller   A B X Y = JoystickButton0..3, LB RB = 4 5, Back Start = 6 7, stick
//                     clicks = 8 9; sticks "Gamepad Left X/Y", "Gamepad Right X/Y" (up positive)
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class World;
}

namespace engine::desktop {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // `scale` turns window coordinates into drawable pixels (high-density displays).
  void Handle(const SDL_Event& event, World& world, int drawableHeight, float scale);
  // Everything released: the window lost the focus and will not hear the key-ups.
  void ReleaseAll(World& world);

 private:
  void Open(int deviceIndex);
  void Close(int instanceId);
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace engine::desktop
