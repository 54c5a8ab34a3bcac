#pragma once
// Tweens for game code: move an object's scale or an image's fill amount to a value over a
// duration along an easing curve, then call back.
//
//   engine::Tween::Scale(*panel, Vector3(1), 0.25f, {.ease = engine::Ease::BounceOut});
//   engine::Tween::Fill(*bar, health / maxHealth, 0.25f);
//
// A tween starts from the property's value when it is made and is stepped once per frame (after
// the frame's updates, routines and delayed calls, see world.h) by scaled time, or by real time
// when asked (it then runs on while the game is frozen at time scale 0). At its end the property
// holds the target value exactly and `onComplete` runs. A new tween of the same property of the
// same target replaces the running one, whose callback never runs. A tween whose target is
// destroyed ends with it, silently.
#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/packages/tween/ease.h"

namespace engine {

class GameObject;
class Image;

enum class TweenTime { Scaled, Real };

struct TweenOptions {
  Ease ease = Ease::Linear;
  TweenTime time = TweenTime::Scaled;
  std::function<void()> onComplete{};
};

// Names a running tween; 0 is none. Ids are never reused within a run.
using TweenId = std::uint64_t;

class Tween {
 public:
  // The object's local scale to `to`.
  static TweenId Scale(GameObject& target, Vector3 to, float duration, TweenOptions options = {});
  // The image's fill amount to `to` (0..1).
  static TweenId Fill(Image& target, float to, float duration, TweenOptions options = {});

  static bool IsRunning(TweenId id);
  // Stops the tween where it is, without its callback.
  static void Kill(TweenId id);
};

}  // namespace engine
