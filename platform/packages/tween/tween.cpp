/*
 * Forwards the static tween calls to a world's TweenSystem. Starting uses the target's own world,
 * whereas IsRunning() and Kill() look the id up in the current world and do nothing without one.
 */
#include "platform/packages/tween/tween.h"

#include "platform/packages/tween/tween_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace engine {

TweenId Tween::Scale(GameObject& target, Vector3 to, float duration, TweenOptions options) {
  return TweenSystem::Of(target.world())
      .Start(target, TweenSystem::Property::Scale, Vector4(to, 0), duration, std::move(options));
}

TweenId Tween::Fill(Image& target, float to, float duration, TweenOptions options) {
  // The value travels in x, the component the system reads back for a fill.
  return TweenSystem::Of(target.world())
      .Start(target, TweenSystem::Property::Fill, Vector4(to, 0, 0, 0), duration, std::move(options));
}

bool Tween::IsRunning(TweenId id) {
  World* world = World::CurrentOrNull();
  return world && TweenSystem::Of(*world).IsRunning(id);
}

void Tween::Kill(TweenId id) {
  if (World* world = World::CurrentOrNull()) TweenSystem::Of(*world).Kill(id);
}

}  // namespace engine
