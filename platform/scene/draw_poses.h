#pragma once
// Smooth drawing between physics steps. The simulation moves bodies in fixed steps (50 a second
// by default) while frames come at the display's rate, so a body drawn where its last step left
// it moves unevenly: at 60 frames a second, one frame in six sees no step. Instead each object
// the simulation moves is drawn at its pose interpolated between its last two steps, by the
// fraction of a step the clock has gathered since the last one (Clock::FixedStepFraction): one
// step behind, and evenly. Logic still reads the stepped pose; what hangs below such an object
// is drawn with it.
//
// Per physics step (the frame loop calls these around the simulation):
//   1. before: an object that code moved since the last step starts the step from where code put
//      it, so that a teleport is drawn as a jump, not a slide;
//   2. after: the pose the step left becomes the current one, the one before it the previous.
// Per frame, drawing: an object is drawn at its stepped pose carried by the interpolation of its
// nearest tracked ancestor (or itself); one that code moved since the last step is drawn where
// it is.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/id_map.h"

namespace engine {

class GameObject;
class Transform;
class World;

class DrawPoses {
 public:
  // The world's draw poses, made on first use (a world without bodies has none).
  static DrawPoses& Of(World& world);

  // The objects whose pose the simulation writes (rigid bodies, while enabled).
  void Track(GameObject& object);
  void Untrack(const GameObject& object);

  void BeforeStep();
  void AfterStep();

  // Where what `t` places is drawn this frame, `fraction` (0..1) of a step after the last one.
  Matrix4 DrawMatrix(const Transform& t, float fraction) const;

 private:
  struct Pose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
  };
  struct Entry {
    Ref<GameObject> object;
    Pose previous, current;
  };
  struct Place {
    uint32_t at = 0;
    void clear() { at = 0; }
  };
  static Pose PoseOf(const Transform& t);
  const Entry* Find(ObjectId id) const;
  void Remove(size_t at);

  // The tracked objects side by side, walked in order twice a step; found by id through their
  // places (the id's slot), never by a hash.
  std::vector<Entry> entries_;
  IdMap<Place> places_;
};

// Where `t` is drawn in its world this frame (the draw pose of DrawPoses, or its world matrix).
Matrix4 DrawMatrixOf(const Transform& t);

}  // namespace engine
