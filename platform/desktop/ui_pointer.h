#pragma once
// Mouse clicks and drags, and touches of a touch screen, as pointers on the widget trees: they
// press the on-screen sticks, buttons and touch pads like fingers on a phone. The left mouse
// button is pointer 0; fingers are pointers 1 and up. Also remembers which button each pointer
// holds down, for the pressed look.
#include <map>

#include "platform/core/math.h"
#include "platform/scene/handle.h"

union SDL_Event;

namespace engine {
class Button;
class World;
}  // namespace engine

namespace engine::desktop {

class UiPointer {
 public:
  void Handle(const SDL_Event& event, World& world, Vector2 drawableSize, float scale);
  // Every pointer up where it is: the window lost the focus.
  void ReleaseAll(World& world);
  bool IsPressed(const Button& button) const;
  // Where the mouse is, in pixels from the lower left corner (for the hover look).
  Vector2 MousePosition() const { return mouse_; }

 private:
  void Down(World& world, int pointer, Vector2 at);
  void Move(World& world, int pointer, Vector2 at);
  void Up(World& world, int pointer, Vector2 at);

  struct Held {
    Vector2 at{0};
    Ref<Button> button;
  };
  std::map<int, Held> held_;
  std::map<long long, int> fingers_;  // SDL finger id -> pointer id
  Vector2 mouse_{-1, -1};
};

}  // namespace engine::desktop
