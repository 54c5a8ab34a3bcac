/*
 * Turns SDL mouse and finger events into numbered pointers for the UI system. Handle converts
 * positions to pixels from the lower left, then Down, Move and Up keep held_ in step with what the
 * UI has been told. A pointer is in held_ from its press to its release, and moves or releases
 * outside that span are dropped.
 */
#include "platform/desktop/ui_pointer.h"

#include <SDL.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace engine::desktop {
namespace {

// Climbs from the object hit to the nearest one with a Button, so a press on a label inside a
// button counts for the button.
Button* ButtonAt(World& world, Vector2 at) {
  for (GameObject* o = UiSystem::Of(world).Raycast(at); o; o = o->Parent())
    if (Button* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

}  // namespace

void UiPointer::Down(World& world, int pointer, Vector2 at) {
  // Recorded even when no button is hit, since Move and Up need the entry.
  held_[pointer] = {at, ButtonAt(world, at)};
  UiSystem::Of(world).PointerDown(at, pointer);
}

void UiPointer::Move(World& world, int pointer, Vector2 at) {
  auto it = held_.find(pointer);
  // A mouse moving with no button down has no entry, so hovering sends no drag.
  if (it == held_.end()) return;
  it->second.at = at;
  UiSystem::Of(world).PointerMove(at, pointer);
}

void UiPointer::Up(World& world, int pointer, Vector2 at) {
  // Erasing first means a second release of the same pointer does nothing.
  if (held_.erase(pointer) == 0) return;
  UiSystem::Of(world).PointerUp(at, pointer);
}

void UiPointer::Handle(const SDL_Event& event, World& world, Vector2 size, float scale) {
  // Window coordinates from the top left into pixels from the lower left.
  auto fromWindow = [&](float x, float y) { return Vector2(x * scale, size.y - y * scale); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        Down(world, 0, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        Up(world, 0, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // SDL also sends touches as made-up mouse events; taking them would press twice for one
      // finger.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = fromWindow(event.motion.x, event.motion.y);
      Move(world, 0, mouse_);
      break;
    case SDL_FINGERDOWN: {
      // Takes the lowest free number from 1: with pointers 1 and 3 held, a new finger becomes 2.
      int id = 1;
      while (held_.count(id)) ++id;
      fingers_[event.tfinger.fingerId] = id;
      // Finger positions are fractions of the window from the top: y 0.25 at a height of 800 gives
      // 600.
      Down(world, id, {event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y});
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
        Move(world, it->second, {event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y});
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
        Up(world, it->second, {event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y});
        fingers_.erase(it);
      }
      break;
    default:
      break;
  }
}

void UiPointer::ReleaseAll(World& world) {
  // Works on a copy, because Up erases from held_ and would invalidate the loop.
  auto held = held_;
  for (auto& [pointer, h] : held) Up(world, pointer, h.at);
  fingers_.clear();
}

// Compares by address with the button found at press time, so it stays pressed while the pointer
// slides off it.
bool UiPointer::IsPressed(const Button& button) const {
  for (const auto& [pointer, h] : held_)
    if (h.button == &button) return true;
  return false;
}

}  // namespace engine::desktop
