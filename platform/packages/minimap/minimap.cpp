#include "platform/packages/minimap/minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/packages/minimap/minimap_marker.h"
#include "platform/packages/minimap/minimap_overlay.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(Minimap);

namespace {
constexpr float kDegrees = 57.29577951f;

// Degrees clockwise from +z of the object's flattened forward axis.
float HeadingOf(const GameObject& object) {
  const Vector3 f = object.transform().Forward();
  return std::atan2(f.x, f.z) * kDegrees;
}
}  // namespace

Minimap::Minimap() = default;
Minimap::~Minimap() = default;

void Minimap::Describe(TypeBuilder<Minimap>& t) {
  t.Field("target", &Minimap::target);
  t.Field("range", &Minimap::range);
  t.Field("rotateWithTarget", &Minimap::rotateWithTarget);
  t.Field("shape", &Minimap::shape);
  t.Field("corner", &Minimap::corner);
  t.Field("size", &Minimap::size);
  t.Field("margin", &Minimap::margin);
  t.Field("sortingOrder", &Minimap::sortingOrder);
  t.Field("background", &Minimap::background);
  t.Field("border", &Minimap::border);
  t.Field("targetColor", &Minimap::targetColor);
}

Minimap* Minimap::Instance() {
  World* world = World::CurrentOrNull();
  return world ? world->FindObjectOfType<Minimap>() : nullptr;
}

float Minimap::Heading() const {
  const GameObject* t = target.Get();
  return t ? HeadingOf(*t) : 0.0f;
}

// Top-down: world x to the right, world z up, the target at the centre; turned so that the
// target's heading points up when the map rotates with it.
Vector2 Minimap::MapPoint(Vector3 world) const {
  const GameObject* t = target.Get();
  if (!t || range <= 0) return Vector2(0);
  const Vector3 d = world - t->transform().Position();
  Vector2 p(d.x / range, d.z / range);
  if (rotateWithTarget) {
    const float h = Heading() / kDegrees;
    p = Vector2(p.x * std::cos(h) - p.y * std::sin(h), p.x * std::sin(h) + p.y * std::cos(h));
  }
  return p;
}

// 1. No target: no blips. 2. Each shown marker but the target's own: its place on the map;
// beyond the edge held there or left out. 3. The target's arrow. 4. The overlay, in a window.
void Minimap::LateUpdate() {
  blips_.clear();
  const GameObject* t = target.Get();
  if (t) {
    const float mapTurn = rotateWithTarget ? Heading() : 0.0f;
    static const std::vector<MinimapMarker*> kNone;
    const MinimapMarkers* markers = world().FindRegistry<MinimapMarkers>();
    for (MinimapMarker* marker : markers ? markers->on : kNone) {
      const bool onTarget = marker->transform().IsChildOf(t->transform());
      if (marker->IsHidden() || !marker->IsActiveAndEnabled() || onTarget) continue;
      MinimapBlip blip;
      blip.marker = marker;
      blip.position = MapPoint(marker->transform().Position());
      const float reach = shape == MinimapShape::Round ? glm::length(blip.position)
                                                       : std::max(std::abs(blip.position.x), std::abs(blip.position.y));
      if (reach > 1) {
        if (!marker->clampToEdge) continue;
        blip.position /= reach;
        blip.atEdge = true;
      }
      blip.angle = marker->rotateWithObject ? HeadingOf(marker->gameObject()) - mapTurn : 0.0f;
      blips_.push_back(blip);
    }
    targetAngle_ = rotateWithTarget ? 0.0f : Heading();
  }
  const bool window = !Application::IsHeadless() && SystemInfo::GraphicsDeviceName() != "none";
  if (window || overlayWanted_) ShowOverlay().Present(*this);
}

MinimapOverlay& Minimap::ShowOverlay() {
  overlayWanted_ = true;
  if (!overlay_) overlay_ = std::make_unique<MinimapOverlay>(world());
  return *overlay_;
}

void Minimap::OnDisable() {
  if (overlay_) overlay_->Hide();
}

}  // namespace engine
