#include "platform/packages/tween/tween_system.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace engine {

TweenSystem& TweenSystem::Of(World& world) {
  if (TweenSystem* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem<TweenSystem>();
}

Vector4 TweenSystem::Read(Object& target, Property property) {
  if (property == Property::Scale) return Vector4(static_cast<GameObject&>(target).transform().LocalScale(), 0);
  return Vector4(static_cast<Image&>(target).FillAmount(), 0, 0, 0);
}

void TweenSystem::Write(Object& target, Property property, Vector4 value) {
  if (property == Property::Scale)
    static_cast<GameObject&>(target).transform().SetLocalScale(Vector3(value));
  else
    static_cast<Image&>(target).SetFillAmount(value.x);
}

// 1. A running tween of the same property of the same target is dropped; 2. the new one starts
// from the property's present value.
TweenId TweenSystem::Start(Object& target, Property property, Vector4 to, float duration, TweenOptions options) {
  for (Running& r : running_)
    if (!r.dead && r.target == target.Id() && r.property == property) r.dead = true;
  Running r{nextId_++, target.Id(), property, Read(target, property), to, std::max(duration, 0.0f), 0.0f,
            std::move(options)};
  running_.push_back(std::move(r));
  return running_.back().id;
}

bool TweenSystem::IsRunning(TweenId id) const {
  return std::any_of(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id && !r.dead; });
}

void TweenSystem::Kill(TweenId id) {
  for (Running& r : running_)
    if (r.id == id) r.dead = true;
}

size_t TweenSystem::RunningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return !r.dead; }));
}

// Each tween made before this step: 1. gone with its target; 2. its time moves on by scaled or
// real time; 3. the property takes the eased value; 4. at the end, the exact target value and
// then the callback, which may start new tweens (they take their first step next frame).
void TweenSystem::OnFrameStep(World& world, float) {
  const Clock& clock = world.clock();
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    if (running_[i].dead) continue;
    Object* target = Object::Resolve(running_[i].target);
    if (!target) {
      running_[i].dead = true;
      continue;
    }
    Running& r = running_[i];
    r.elapsed += r.options.time == TweenTime::Real ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    const bool finished = r.elapsed >= r.duration;
    const float share = finished ? 1.0f : Eased(r.options.ease, r.elapsed / r.duration);
    Write(*target, r.property, r.from + (r.to - r.from) * share);
    if (!finished) continue;
    r.dead = true;
    std::function<void()> done = std::move(r.options.onComplete);
    if (done) done();  // may grow running_: `r` is not used after this
  }
  std::erase_if(running_, [](const Running& r) { return r.dead; });
}

}  // namespace engine
