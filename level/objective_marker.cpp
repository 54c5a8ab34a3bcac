/*
 * Places the objective marker once a frame, after picking the shown finish point nearest to the
 * camera. The point is projected to the viewport, turned into canvas units, and, if it falls
 * outside the margins or behind the camera, pulled back to the border along the line from the
 * centre. Pressable widgets are compared in screen pixels, so the scale factor converts between
 * the two spaces.
 */
#include "level/objective_marker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/finish_point.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {

// The shown finish point nearest to `from`, or null.
const FinishPoint* CurrentPoint(engine::World& world, engine::Vector3 from) {
  const FinishPoint* best = nullptr;
  float bestDistance = 0;
  for (const FinishPoint* point : FinishPoint::ShownIn(world)) {
    const float d = engine::math::Distance(point->transform().Position(), from);
    // The strict comparison keeps the first of two equally distant points.
    if (!best || d < bestDistance) best = point, bestDistance = d;
  }
  return best;
}

// Whether a widget a player presses is in `r` (screen pixels).
bool OverControls(engine::UiSystem& ui, const engine::Rect& r) {
  for (const engine::DrawItem& item : ui.DrawList()) {
    const engine::GameObject& o = item.graphic->gameObject();
    if (!o.GetComponent<engine::Button>() && !o.GetComponent<engine::TouchButton>() &&
        !o.GetComponent<engine::TouchJoystick>())
      continue;
    const engine::Rect& b = item.screenRect;
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    if (r.x < b.x + b.width && b.x < r.x + r.width && r.y < b.y + b.height && b.y < r.y + r.height) return true;
  }
  return false;
}

}  // namespace

// 1. The current point and the camera; none: hidden. 2. The point on the canvas; behind the
// camera its side is mirrored. 3. Off the screen (or behind): held at the edge on its side,
// moved in towards the middle while controls stand there. 4. The widget placed and the distance
// written.
void ObjectiveMarker::LateUpdate() {
  engine::GameObject* marker = Marker.Get();
  if (!marker) return;
  engine::Camera* camera = engine::Camera::Main(world());
  const FinishPoint* point = camera ? CurrentPoint(world(), camera->transform().Position()) : nullptr;
  shown_ = point != nullptr;
  marker->SetActive(shown_);
  // While hidden, position_ and atEdge_ keep their last values, so Shown() has to be checked
  // first.
  if (!shown_) return;

  engine::UiSystem& ui = engine::UiSystem::Of(world());
  const engine::Vector2 screen = ui.ScreenSize();
  const float scale = ui.ScaleFactor(gameObject());
  const engine::Vector2 canvas = screen / scale;
  const engine::Vector3 target = point->transform().Position() + engine::Vector3{0, Height, 0};
  engine::Vector3 v = camera->WorldToViewportPoint(target, screen.x / std::max(1.0f, screen.y));
  const bool behind = v.z <= 0;
  // Projection flips a point behind the camera through the centre; 0.8 becomes 0.2 here, which
  // restores its true side.
  if (behind) v = {1 - v.x, 1 - v.y, v.z};
  engine::Vector2 at{v.x * canvas.x, v.y * canvas.y};

  const engine::Vector2 centre = canvas * 0.5f;
  const engine::Vector2 half{std::max(1.0f, centre.x - EdgeMargin), std::max(1.0f, centre.y - EdgeMargin)};
  engine::Vector2 d = at - centre;
  // Directly behind there is no direction to follow, so the marker is sent to the lower edge.
  if (behind && std::fabs(d.x) < 1e-3f && std::fabs(d.y) < 1e-3f) d = {0, -1};
  // Reach is 1 on the border. On a 1920 by 1080 canvas with margin 110, half is (850, 430); d =
  // (1700, 430) gives reach 2 and an edge offset of (850, 215).
  const float reach = std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
  atEdge_ = behind || reach > 1;
  auto* rect = marker->GetComponent<engine::RectTransform>();
  const engine::Vector2 size = rect ? rect->offsetMax - rect->offsetMin : engine::Vector2{0};
  if (atEdge_) {
    const engine::Vector2 edge = d / std::max(reach, 1e-6f);
    at = centre + edge;
    // Steps towards the centre in twentieths; if no place is free, the last one tried stays.
    for (float f = 1; f > 0.2f; f -= 0.05f) {
      at = centre + edge * f;
      // Twice the marker's width and height, leaving half its size clear on each side.
      const engine::Rect box{(at.x - size.x) * scale, (at.y - size.y) * scale, 2 * size.x * scale, 2 * size.y * scale};
      if (!OverControls(ui, box)) break;
    }
  }
  position_ = at;
  // Both anchors sit at the lower left, so the offsets are plain canvas coordinates and their
  // difference keeps the size for the next frame.
  if (rect) rect->Set({0, 0}, {0, 0}, at - size * 0.5f, at + size * 0.5f);
  if (engine::Text* text = Distance.Get()) {
    // Measured to the point itself, without Height.
    const float metres = engine::math::Distance(camera->transform().Position(), point->transform().Position());
    text->SetText(std::to_string(static_cast<int>(std::lround(metres))) + " m");
  }
}

void ObjectiveMarker::Describe(engine::TypeBuilder<ObjectiveMarker>& t) {
  t.Field("Marker", &ObjectiveMarker::Marker);
  t.Field("Distance", &ObjectiveMarker::Distance);
  t.Field("Height", &ObjectiveMarker::Height);
  t.Field("EdgeMargin", &ObjectiveMarker::EdgeMargin);
}

ENGINE_REGISTER(ObjectiveMarker);

}  // namespace game
