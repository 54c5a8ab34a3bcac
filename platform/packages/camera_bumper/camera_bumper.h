#pragma once
// Collision avoidance for a follow camera: given the followed target and where the camera
// wants to be, it says where the camera should go so that nothing stands between them.
//
//   {"type": "CameraBumper", "fields": {"CastRadius": 0.25, "Margin": 0.1,
//                                       "LayerMask": ["Default", "Ground", "Obstacle"]}}
//
// The position update casts a sphere of CastRadius from the target (the centre of its visual
// bounds when it carries VisualBounds, else its position) towards the wanted position, over the
// layers of LayerMask and past trigger volumes. The first volume it meets that is not ignored
// (neither its object nor one of that object's parents is on the ignore list) stops it: the
// camera goes Margin short of where the sphere touched. Nothing met: the wanted position.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

class CameraBumper final : public Behaviour {
  ENGINE_TYPE(CameraBumper, Behaviour)
 public:
  float CastRadius = 0.25f;  // radius of the cast sphere: how close the camera comes to a wall
  float Margin = 0.1f;       // how far short of the touching point the camera stops
  engine::LayerMask LayerMask{~(1u << 2)};  // layers that block the view (default: all but "Ignore Raycast")
  std::vector<Ref<GameObject>> Ignore;  // objects (with everything below them) that never block

  void AddIgnore(GameObject* object);
  void RemoveIgnore(GameObject* object);
  // Whether the object, or one of its parents, is on the ignore list.
  bool IsIgnored(const GameObject* object) const;

  // Where the camera should move: `wanted` when nothing stands between `target` and it,
  // otherwise a point in front of the first obstacle. `camera` is never an obstacle.
  // `factor` is the caller's smoothing fraction of this step (delta time times its damping):
  // the correction comes whole, the caller smooths the move.
  Vector3 UpdatePosition(const GameObject& target, const GameObject* camera, Vector3 wanted, float factor) const;
  // The same cast from `from` (a point on the target, as its upper body) towards `wanted`, with a
  // sphere of `radius` (CastRadius when below 0).
  Vector3 ClearPoint(Vector3 from, const GameObject& target, const GameObject* camera, Vector3 wanted,
                     float radius = -1) const;
  // Whether a volume that blocks the view (not the target, the camera or an ignored one) is hit.
  bool Blocks(const GameObject* obstacle, const GameObject& target, const GameObject* camera) const;

  static void Describe(TypeBuilder<CameraBumper>& t) {
    t.Field("CastRadius", &CameraBumper::CastRadius);
    t.Field("Margin", &CameraBumper::Margin);
    t.Field("LayerMask", &CameraBumper::LayerMask);
    t.Field("Ignore", &CameraBumper::Ignore);
  }
};

}  // namespace engine
