#pragma once
// A blip on the minimap for its object: a coloured dot, or a picture when it has one. Hide()
// takes it off the map (a dead enemy); Show() brings it back.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"
#include "platform/ui/picture_ref.h"

namespace engine {

class MinimapMarker;

// The markers of a world that are on (enabled, on an active object), in the order they came on:
// the minimap reads them each frame instead of searching the scene for them.
struct MinimapMarkers {
  std::vector<MinimapMarker*> on;
};

class MinimapMarker final : public Behaviour {
  ENGINE_TYPE(MinimapMarker, Behaviour)
 public:
  Color color{1, 0.2f, 0.2f, 1};
  PictureRef icon;             // drawn instead of a dot when set
  float size = 18;             // on the map, in canvas units
  bool clampToEdge = false;    // beyond the map's reach: at its edge instead of hidden
  bool rotateWithObject = false;  // the picture turns with its object's heading

  void Hide() { hidden_ = true; }
  void Show() { hidden_ = false; }
  bool IsHidden() const { return hidden_; }

  static void Describe(TypeBuilder<MinimapMarker>& t) {
    t.Field("color", &MinimapMarker::color);
    t.Field("icon", &MinimapMarker::icon);
    t.Field("size", &MinimapMarker::size);
    t.Field("clampToEdge", &MinimapMarker::clampToEdge);
    t.Field("rotateWithObject", &MinimapMarker::rotateWithObject);
    t.Operation("Hide", &MinimapMarker::Hide);
    t.Operation("Show", &MinimapMarker::Show);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hidden_ = false;
};

}  // namespace engine
