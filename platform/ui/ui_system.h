#pragma once
// The widget trees of a world: layout on the screen, the draw list a renderer reads, and pointer
// routing.
//
// Layout: each top-level Canvas covers the screen in canvas units (screen / scale factor);
// widgets are placed in their parent's rectangle (rect_transform.h) and scaled back to pixels.
//
// Routing of a pointer event at a screen position:
//   1. the widgets that accept it: active, an enabled Graphic with raycastTarget, the position
//      inside their rectangle, and no canvas group over them that lets touches through
//   2. the topmost of them: the last one drawn (canvases by sorting order, then the tree in
//      order, children over their parent, later siblings over earlier ones; a canvas inside
//      that overrides sorting draws where its own order puts it)
//   3. the first enabled PointerHandler on that widget or its ancestors gets the event
// A down event remembers its handler: the matching up event goes to it, and a click follows
// when the pointer comes up over the same handler. Movement while down is a drag of it.
// A widget that accepts a pointer hides what is below it even when it has no handler, or its
// button is not interactable.
#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/system.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;

struct DrawItem {
  Graphic* graphic = nullptr;
  Rect screenRect;
  float alpha = 1;  // of the canvas groups over it
};

class UiSystem final : public System {
 public:
  explicit UiSystem(World& world);
  static UiSystem& Of(World& world);
  static UiSystem* Current();

  // Screen pixels; the current screen mode until set.
  Vector2 ScreenSize() const;
  void SetScreenSize(Vector2 size) { screen_ = size; }

  // The widget's rectangle on the screen and its canvas's scale; an object under no canvas
  // has an empty rectangle.
  Rect ScreenRect(const GameObject& widget) const;
  float ScaleFactor(const GameObject& widget) const;

  // Everything shown, bottom first.
  std::vector<DrawItem> DrawList() const;
  // The topmost widget that accepts a pointer at `screen`, or null.
  GameObject* Raycast(Vector2 screen) const;

  void PointerDown(Vector2 screen, int pointerId = 0);
  void PointerMove(Vector2 screen, int pointerId = 0);
  void PointerUp(Vector2 screen, int pointerId = 0);
  // Down and up at one place.
  void Tap(Vector2 screen, int pointerId = 0);
  // A tap at the centre of the widget's rectangle, routed like any other (so whatever covers
  // the widget gets it instead). False when the widget is not on screen.
  bool TapWidget(const GameObject& widget);

 private:
  friend class Canvas;
  struct Press {
    Ref<Component> handler;
    Vector2 pressPosition{0};
    Vector2 last{0};
  };
  // Enabled canvases on active objects join here and leave again: the draw list never searches
  // the world for them.
  void Join(Canvas& canvas);
  void Leave(Canvas& canvas);

  void Collect(World& world, std::vector<DrawItem>& out) const;
  void CollectTree(const GameObject& o, bool top, std::vector<DrawItem>& out) const;
  Component* HandlerFor(GameObject* hit) const;
  PointerEvent Event(Component* handler, Vector2 screen, const Press& press) const;

  World& world_;
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  Vector2 screen_{0};
  std::map<int, Press> pressed_;
};

}  // namespace engine
