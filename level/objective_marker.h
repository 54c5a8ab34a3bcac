#pragma once
// The on-screen marker of the current objective: a diamond and the distance in metres over the
// finish point the player is to reach now. When the point is off the screen, or behind the
// camera, the marker waits at the screen's edge on the point's side (just inside the on-screen
// controls that stand at that edge), so that it always shows the way. Hidden while no finish
// point is shown (a level of fights, or its end).
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

class ObjectiveMarker : public engine::Behaviour {
  ENGINE_TYPE(ObjectiveMarker, engine::Behaviour)
 public:
  // Set with the scene content.
  engine::Ref<engine::GameObject> Marker;  // the widget moved about, under this object's canvas
  engine::Ref<engine::Text> Distance;
  float Height = 4;        // metres over the point the marker points at
  float EdgeMargin = 110;  // canvas units between the marker's centre and the screen's edges

  // Where the marker is now, in canvas units from the lower left; false while it is hidden.
  bool Shown() const { return shown_; }
  engine::Vector2 Position() const { return position_; }
  bool AtEdge() const { return atEdge_; }

  static void Describe(engine::TypeBuilder<ObjectiveMarker>& t);

 protected:
  void LateUpdate() override;

 private:
  bool shown_ = false;
  bool atEdge_ = false;
  engine::Vector2 position_{0};
};

}  // namespace game
