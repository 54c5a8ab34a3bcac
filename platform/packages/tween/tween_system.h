#pragma once
// The engine system that runs a world's tweens (see tween.h for what a tween does).
#include <memory>
#include <vector>

#include "platform/packages/tween/tween.h"
#include "platform/scene/handle.h"
#include "platform/scene/system.h"

namespace engine {

class World;

class TweenSystem final : public System {
 public:
  enum class Property { Scale, Fill };

  // The world's tween system; added to the world on first use.
  static TweenSystem& Of(World& world);

  TweenId Start(Object& target, Property property, Vector4 to, float duration, TweenOptions options);
  bool IsRunning(TweenId id) const;
  void Kill(TweenId id);
  size_t RunningCount() const;

  void OnFrameStep(World& world, float dt) override;

 private:
  struct Running {
    TweenId id;
    ObjectId target;
    Property property;
    Vector4 from;
    Vector4 to;
    float duration;
    float elapsed = 0;
    TweenOptions options;
    bool dead = false;
  };

  static Vector4 Read(Object& target, Property property);
  static void Write(Object& target, Property property, Vector4 value);

  std::vector<Running> running_;
  TweenId nextId_ = 1;
};

}  // namespace engine
