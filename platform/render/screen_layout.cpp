/*
 * Judges a screen from rectangles and returns its faults as text, in two passes over one list of
 * items. The first pass puts the areas to keep clear at the bottom, then adds the drawn widgets in
 * draw order, measuring texts and reporting their faults on the way. The second takes an item's
 * index as its height in the stack and compares each widget with those beneath it, so the list
 * must keep the order of drawing. A modal raises the lowest index still compared, which drops what
 * it covers from later comparisons. Rectangles count from the lower left; only the text check
 * flips them to count from the top.
 */
#include "platform/render/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/render/font_metrics.h"
#include "platform/render/text_layout.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kSeen = 0.02f;    // opacity below which a widget shows nothing
constexpr float kDims = 0.3f;     // opacity from which a cover over the screen dims what is below
constexpr float kTouching = 1.0f;  // pixels two rectangles must share each way to overlap

struct Item {
  const GameObject* object = nullptr;
  std::string name;
  Rect area;               // what it shows (a text: its lines), or takes touches on
  bool visible = false;    // shows something
  bool pressable = false;  // a player presses it
  bool catches = false;    // takes the touches on its rectangle
  bool modal = false;
  bool keep = false;  // must stay in sight
  bool world = false;  // a place of the world, or a mark of one
  const GameObject* canvas = nullptr;
};

// A negative `w` or `h` is a gap. Sharing an edge, or less than a pixel through rounding, is no
// overlap: x 0..100 against x 99.5..200 gives w = 0.5.
bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w >= kTouching && h >= kTouching;
}

// An object is within itself too, so two graphics on one object are never judged against each
// other.
bool Within(const GameObject* inner, const GameObject* outer) {
  for (const GameObject* o = inner; o; o = o->Parent())
    if (o == outer) return true;
  return false;
}

// The walk goes on past the first canvas found, so a nested canvas counts as part of the outermost
// one. Null when neither the widget nor an ancestor has a canvas.
const GameObject* RootCanvasObject(const GameObject& widget) {
  const GameObject* root = nullptr;
  for (const GameObject* o = &widget; o; o = o->Parent())
    if (o->GetComponent<Canvas>()) root = o;
  return root;
}

bool Pressable(const GameObject& o) {
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const TouchButton*>(c.get()) ||
        dynamic_cast<const TouchJoystick*>(c.get()))
      return true;
  }
  return false;
}

// The modal's own part of the screen: it and the ancestors that cover the screen as it does, up
// to its canvas.
const GameObject* DialogOf(const GameObject& modal, const UiSystem& ui) {
  const GameObject* dialog = &modal;
  const Rect screen = ui.ScreenRect(modal);
  for (const GameObject* o = modal.Parent(); o && !o->GetComponent<Canvas>(); o = o->Parent()) {
    // The match is exact, and the first ancestor with another rectangle ends the climb, even if
    // one further up covers the screen again.
    if (!(ui.ScreenRect(*o) == screen)) break;
    dialog = o;
  }
  return dialog;
}

std::string Pixels(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A text's lines on the screen: their bounds, and the faults of their placement.
std::optional<Rect> CheckText(const Text& text, const Rect& r, float scale, Vector2 screen, float margin,
                              const std::string& name, std::vector<std::string>& out) {
  if (text.PlainText().find_first_not_of(" \n") == std::string::npos) return std::nullopt;
  const FontMetrics& font = FontMetrics::Ui();
  const float pixels = std::max(1.0f, text.fontSize * scale);
  const float lineHeight = pixels * 1.15f;
  // On a screen 600 high, a box with y = 500 and height 40 from the bottom starts 600 - 540 = 60
  // from the top.
  const Rect box{r.x, screen.y - (r.y + r.height), r.width, r.height};  // from the top
  auto measure = [&](const std::string& s) { return font.Width(s, pixels); };
  std::vector<PlacedRun> runs = LayOutText(text.Runs(), text.alignment, box, lineHeight, measure);
  if (runs.empty()) return std::nullopt;
  // The bounds start inside out, so `left > right` after the loop means that no run had anything
  // but spaces.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const PlacedRun& run : runs) {
    if (run.text.find_first_not_of(' ') == std::string::npos) continue;
    left = std::min(left, run.position.x);
    right = std::max(right, run.position.x + measure(run.text));
    top = std::min(top, run.position.y);
    // Uses the letter size, not `lineHeight`, so the spacing under the last line is not taken for
    // overflow.
    bottom = std::max(bottom, run.position.y + pixels);
  }
  if (left > right) return std::nullopt;
  const std::string quoted = "\"" + text.PlainText().substr(0, 40) + "\"";
  // The slack absorbs rounding in the measured widths: a box 100 wide accepts lines spanning up to
  // 101 pixels.
  if (right - left > box.width + 1 || bottom - top > box.height + 2)
    out.push_back("text " + name + " " + quoted + " overflows its box (" + Pixels(right - left) + "x" +
                  Pixels(bottom - top) + " px of text in " + Pixels(box.width) + "x" + Pixels(box.height) + ")");
  // With margin 6 on a screen 800 wide, lines from 6 to 794 still pass.
  if (left < margin || top < margin || right > screen.x - margin || bottom > screen.y - margin)
    out.push_back("text " + name + " " + quoted + " leaves the screen (lines " + Pixels(left) + ".." + Pixels(right) +
                  " x " + Pixels(top) + ".." + Pixels(bottom) + " from the top left, margin " + Pixels(margin) + ")");
  // Back to counting from the lower left, as the other items' areas do, or the overlap tests would
  // compare mirrored heights.
  return Rect{left, screen.y - bottom, right - left, bottom - top};
}

}  // namespace

std::vector<std::string> CheckScreenLayout(const UiSystem& ui, const ScreenLayoutRules& rules) {
  std::vector<std::string> out;
  const Vector2 screen = ui.ScreenSize();

  // 1. What each drawn widget shows and does.
  std::vector<Item> items;
  // These go in first so that every widget counts as drawn above them. They have no object, which
  // later code must test for.
  for (const ScreenLayoutRules::Area& area : rules.keepClear) {
    Item item;
    item.name = area.name;
    item.area = area.rect;
    item.visible = item.keep = item.world = true;
    items.push_back(item);
  }
  const size_t firstWidget = items.size();
  for (const DrawItem& d : ui.DrawList()) {
    const GameObject& o = d.graphic->gameObject();
    const Rect& r = d.screenRect;
    if (r.width < kTouching || r.height < kTouching) continue;
    Item item;
    item.object = &o;
    item.name = o.Path();
    item.area = r;
    item.canvas = RootCanvasObject(o);
    const float opacity = d.alpha * d.graphic->color.a;
    // The colour's own alpha is left out here: a graphic with a fully transparent colour shows
    // nothing but still takes touches.
    item.catches = d.graphic->raycastTarget && d.alpha > 0 && CanvasGroup::BlocksTouches(o);
    item.visible = opacity >= kSeen;
    if (auto* text = dynamic_cast<const Text*>(d.graphic); text && item.visible) {
      std::optional<Rect> lines = CheckText(*text, r, ui.ScaleFactor(o), screen, rules.margin, item.name, out);
      item.visible = lines.has_value();
      // A text that takes touches keeps its whole rectangle, since a touch beside the letters
      // lands on it too.
      if (lines && !item.catches) item.area = *lines;
    }
    if (!item.visible && !item.catches) continue;
    // The button or stick must sit on the graphic's own object; a label that is a child of a
    // button is not pressable itself.
    item.pressable = item.catches && Pressable(o);
    item.modal = item.catches && opacity >= kDims && r.x <= 1 && r.y <= 1 && r.x + r.width >= screen.x - 1 &&
                 r.y + r.height >= screen.y - 1;
    item.keep = rules.keepVisible && rules.keepVisible(o);
    item.world = rules.marksTheWorld && rules.marksTheWorld(o);
    items.push_back(item);
  }

  // 2. Each widget against those drawn below it since the last modal.
  size_t floor = 0;  // the first item not under a modal
  const GameObject* dialog = nullptr;
  const GameObject* dialogCanvas = nullptr;
  std::string dialogName;
  for (size_t j = firstWidget; j < items.size(); ++j) {
    const Item& top = items[j];
    if (top.modal) {
      // The modal becomes the lowest item compared, and the areas to keep clear drop out with the
      // rest below it. The `continue` keeps the modal from being reported for covering them.
      floor = j;
      dialog = DialogOf(*top.object, ui);
      dialogCanvas = top.canvas;
      dialogName = dialog->Path();
      continue;
    }
    if (dialog && top.canvas != dialogCanvas && !Within(top.object, dialog) && (top.visible || top.pressable))
      out.push_back(top.name + " is drawn over the dimming of " + dialogName);
    for (size_t i = floor; i < j; ++i) {
      const Item& below = items[i];
      if (below.object && (Within(top.object, below.object) || Within(below.object, top.object))) continue;
      if (below.world && top.world) continue;
      if (!Overlap(top.area, below.area)) continue;
      // A pair gives at most one fault, the first that fits. An invisible widget that takes
      // touches still counts against a pressable one, as it blocks the press, but it cannot hide a
      // widget that must stay in sight.
      if (below.pressable && top.pressable)
        out.push_back(below.name + " and " + top.name + " overlap");
      else if (below.pressable && (top.visible || top.catches))
        out.push_back(top.name + " is drawn over " + below.name);
      else if (below.keep && top.visible)
        out.push_back(top.name + " covers " + below.name);
    }
  }
  return out;
}

}  // namespace engine
