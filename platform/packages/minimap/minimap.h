#pragma once
// The minimap: a top-down view of the markers around its followed target (the active player
// form), centred on it, reaching `range` world units from the centre to the edge. With
// `rotateWithTarget` the map turns so that the target's heading points up; otherwise north
// (+z) is up and the target's arrow turns. Each frame after the updates it works out the blips
// (Blips(), the state tests read); in a window its overlay (minimap_overlay.h) draws them in a
// screen corner, round or square.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"
#include "platform/ui/picture_ref.h"

namespace engine {

class MinimapMarker;
class MinimapOverlay;

enum class MinimapShape { Round, Square };
ENGINE_ENUM_NAMES(MinimapShape, "Round", "Square")
enum class MinimapCorner { TopRight, TopLeft, BottomRight, BottomLeft };
ENGINE_ENUM_NAMES(MinimapCorner, "TopRight", "TopLeft", "BottomRight", "BottomLeft")

// One marker as the map shows it.
struct MinimapBlip {
  Ref<MinimapMarker> marker;
  Vector2 position{0};  // on the map: -1..1 from the centre to the edge, +y up
  float angle = 0;      // degrees clockwise, for markers that turn with their object
  bool atEdge = false;  // beyond the map's reach, held at its edge
};

class Minimap final : public Behaviour {
  ENGINE_TYPE(Minimap, Behaviour)
 public:
  Ref<GameObject> target;
  float range = 40;
  bool rotateWithTarget = false;
  MinimapShape shape = MinimapShape::Round;
  MinimapCorner corner = MinimapCorner::TopRight;
  float size = 300;    // canvas units (of a 1920 x 1080 reference screen)
  float margin = 30;
  int sortingOrder = 1;  // of the overlay's canvas: canvases of a higher order draw over it
  Color background{0.08f, 0.12f, 0.1f, 0.8f};
  Color border{0.9f, 0.9f, 0.9f, 0.9f};
  Color targetColor{0.3f, 0.9f, 1, 1};

  Minimap();
  ~Minimap() override;

  // The first active minimap of the running world, or null.
  static Minimap* Instance();

  GameObject* Target() const { return target.Get(); }
  void SetTarget(GameObject* object) { target = object; }

  // As worked out this frame. The target's own marker is not among them.
  const std::vector<MinimapBlip>& Blips() const { return blips_; }
  // Degrees clockwise of the target's arrow on the map (0: up).
  float TargetAngle() const { return targetAngle_; }
  // Where a world point falls on the map (-1..1 inside it), as the blips are placed.
  Vector2 MapPoint(Vector3 world) const;
  MinimapOverlay* Overlay() const { return overlay_.get(); }
  // Builds the overlay widgets even without a window (tests).
  MinimapOverlay& ShowOverlay();

  static void Describe(TypeBuilder<Minimap>& t);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  float Heading() const;  // the target's, degrees clockwise from +z

  std::vector<MinimapBlip> blips_;
  float targetAngle_ = 0;
  std::unique_ptr<MinimapOverlay> overlay_;
  bool overlayWanted_ = false;
};

}  // namespace engine
