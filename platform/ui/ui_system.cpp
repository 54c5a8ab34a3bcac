/*
 * Turns the world's canvases into a draw list, bottom first, and routes pointers through that same
 * list, so a touch goes by what is drawn on top. Canvases join and leave one shared list; each
 * query sorts the live ones again and walks their trees, so no layout is kept between calls. A
 * pointer down looks for the handler and stores it by pointer id, moves go to that stored handler,
 * and the up ends the press and may add a click. A move or an up without an earlier down does
 * nothing.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace engine {

UiSystem& UiSystem::Of(World& world) {
  if (UiSystem* s = world.GetSystem<UiSystem>()) return *s;
  return world.AddSystem<UiSystem>(world);
}

UiSystem::UiSystem(World& world) : world_(world) {
  // Canvases enabled before the system was made join now; later ones join as they are enabled.
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->IsActiveAndEnabled()) Join(*c);
}

void UiSystem::Join(Canvas& canvas) {
  Ref<Canvas> ref(&canvas);
  // Joining twice keeps one entry; a second one would draw the canvas's whole tree twice.
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::Leave(Canvas& canvas) {
  Ref<Canvas> ref(&canvas);
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), ref), canvases_.end());
}

UiSystem* UiSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &Of(*world) : nullptr;
}

Vector2 UiSystem::ScreenSize() const {
  // Both sides must be above zero, otherwise the current screen mode is read afresh on each call.
  if (screen_.x > 0 && screen_.y > 0) return screen_;
  const ScreenMode& mode = SystemInfo::CurrentScreenMode();
  return {static_cast<float>(mode.width), static_cast<float>(mode.height)};
}

namespace {

// The top-level canvas over `widget` (the outermost one), or null.
const Canvas* RootCanvas(const GameObject& widget) {
  const Canvas* root = nullptr;
  // The walk goes on to the top of the tree, so a canvas further out replaces one found earlier.
  for (const GameObject* o = &widget; o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

// The rectangle in canvas units: the canvas object covers the canvas, every widget is placed
// inside its parent.
Rect CanvasRect(const GameObject& widget, const GameObject& canvasObject, Vector2 canvasSize) {
  // The recursion ends here: the canvas object fills the canvas whatever its own RectTransform
  // says.
  if (&widget == &canvasObject || !widget.Parent()) return {0, 0, canvasSize.x, canvasSize.y};
  Rect parent = CanvasRect(*widget.Parent(), canvasObject, canvasSize);
  const RectTransform* rt = widget.GetComponent<RectTransform>();
  return rt ? rt->Place(parent) : parent;
}

Rect Scaled(const Rect& r, float scale) { return {r.x * scale, r.y * scale, r.width * scale, r.height * scale}; }

}  // namespace

float UiSystem::ScaleFactor(const GameObject& widget) const {
  const Canvas* canvas = RootCanvas(widget);
  return canvas ? canvas->ScaleFactor(ScreenSize()) : 1.0f;
}

Rect UiSystem::ScreenRect(const GameObject& widget) const {
  const Canvas* canvas = RootCanvas(widget);
  if (!canvas) return {};
  float scale = canvas->ScaleFactor(ScreenSize());
  // With a 1920x1080 screen and scale 2 the canvas is 960x540 units; a widget at x 100, 50 wide,
  // comes out at pixel 200, 100 wide.
  Vector2 size = ScreenSize() / scale;
  return Scaled(CanvasRect(widget, canvas->gameObject(), size), scale);
}

namespace {

// A canvas that draws on its own: a top-level one, or one inside another that overrides sorting.
bool DrawsOnItsOwn(const Canvas& canvas) {
  return canvas.overrideSorting || RootCanvas(canvas.gameObject()) == &canvas;
}

}  // namespace

// The graphics of `o`'s subtree in tree order, leaving out the subtrees of canvases that draw on
// their own.
void UiSystem::CollectTree(const GameObject& o, bool top, std::vector<DrawItem>& out) const {
  if (!o.ActiveInHierarchy()) return;
  // `top` is true only for the canvas Collect starts from, which would otherwise leave itself out.
  if (!top)
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && DrawsOnItsOwn(*c)) return;
  for (const auto& component : o.Components())
    if (auto* g = dynamic_cast<Graphic*>(component.get()); g && !g->IsDestroyed() && g->IsActiveAndEnabled())
      out.push_back({g, ScreenRect(o), CanvasGroup::EffectiveAlpha(o)});
  for (const GameObject* child : o.Children()) CollectTree(*child, false, out);
}

void UiSystem::Collect(World& world, std::vector<DrawItem>& out) const {
  // Canvases that draw on their own, by sorting order; among equal orders in hierarchy order
  // (first made below).
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && DrawsOnItsOwn(*c)) canvases.push_back(c);
  std::sort(canvases.begin(), canvases.end(),
            [&](const Canvas* a, const Canvas* b) { return world.ComesBefore(a->gameObject(), b->gameObject()); });
  // This sort must be stable to keep the hierarchy order made above: A, B, C with orders 1, 0, 0
  // become B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) CollectTree(canvas->gameObject(), true, out);
}

std::vector<DrawItem> UiSystem::DrawList() const {
  std::vector<DrawItem> out;
  Collect(world_, out);
  return out;
}

GameObject* UiSystem::Raycast(Vector2 screen) const {
  std::vector<DrawItem> items = DrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->screenRect.Contains(screen)) continue;
    GameObject& o = it->graphic->gameObject();
    // A graphic that lets touches through does not end the search; the next one below is tried.
    if (!CanvasGroup::BlocksTouches(o)) continue;
    return &o;
  }
  return nullptr;
}

Component* UiSystem::HandlerFor(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
  return nullptr;
}

// The delta is measured from `press.last`, so build the event before moving that on. The pointer
// id is left for the caller to fill in.
PointerEvent UiSystem::Event(Component* handler, Vector2 screen, const Press& press) const {
  PointerEvent e;
  e.position = screen;
  e.pressPosition = press.pressPosition;
  e.delta = screen - press.last;
  e.scaleFactor = handler ? ScaleFactor(handler->gameObject()) : 1.0f;
  return e;
}

void UiSystem::PointerDown(Vector2 screen, int pointerId) {
  InputSystem::Of(world_).RecordPointer("down", pointerId, screen);
  Component* handler = HandlerFor(Raycast(screen));
  Press press{handler, screen, screen};
  // Stored even without a handler, so that the moves and the up of this press are still recorded.
  pressed_[pointerId] = press;
  if (!handler) return;
  PointerEvent e = Event(handler, screen, press);
  e.pointerId = pointerId;
  dynamic_cast<PointerHandler*>(handler)->OnPointerDown(e);
}

void UiSystem::PointerMove(Vector2 screen, int pointerId) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  InputSystem::Of(world_).RecordPointer("move", pointerId, screen);
  Component* handler = it->second.handler.Get();
  PointerEvent e = Event(handler, screen, it->second);
  e.pointerId = pointerId;
  // Moves on even while the handler is disabled, so each delta covers one step: down at x 100,
  // then 110 and 125, gives 10 and 15.
  it->second.last = screen;
  if (handler && handler->IsActiveAndEnabled()) dynamic_cast<PointerHandler*>(handler)->OnDrag(e);
}

void UiSystem::PointerUp(Vector2 screen, int pointerId) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  InputSystem::Of(world_).RecordPointer("up", pointerId, screen);
  Press press = it->second;
  // The press ends before any callback runs, and also when its handler is gone or disabled.
  pressed_.erase(it);
  Component* handler = press.handler.Get();
  if (!handler || !handler->IsActiveAndEnabled()) return;
  PointerEvent e = Event(handler, screen, press);
  e.pointerId = pointerId;
  Ref<Component> keep(handler);
  dynamic_cast<PointerHandler*>(handler)->OnPointerUp(e);
  // OnPointerUp may destroy or disable the handler, so it is looked up again before the click.
  handler = keep.Get();
  // Handlers are compared, not widgets: down on one child of a button and up on another still
  // clicks.
  if (handler && handler->IsActiveAndEnabled() && HandlerFor(Raycast(screen)) == handler)
    dynamic_cast<PointerHandler*>(handler)->OnPointerClick(e);
}

void UiSystem::Tap(Vector2 screen, int pointerId) {
  PointerDown(screen, pointerId);
  PointerUp(screen, pointerId);
}

bool UiSystem::TapWidget(const GameObject& widget) {
  Rect r = ScreenRect(widget);
  // An object under no canvas has an empty rectangle and fails here too. True means only that a
  // tap was sent.
  if (!widget.ActiveInHierarchy() || r.width <= 0 || r.height <= 0) return false;
  Tap(r.Center());
  return true;
}

}  // namespace engine
