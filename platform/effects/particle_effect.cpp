/*
 * Runs the clock of particle effects and keeps the list of those playing. Starting an effect
 * enters it in its world's EffectsSystem, which calls Advance on it each frame step until it stops
 * itself, is stopped or is destroyed. The list and ids_ must change together, as ids_ decides who
 * may be added or removed.
 */
#include "platform/effects/particle_effect.h"

#include "platform/effects/effects_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(ParticleEffect);

void ParticleEffect::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() { StopSelf(); }

void ParticleEffect::PlaySelf() {
  if (!IsActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  EffectsSystem::Of(world()).Add(*this);
}

// GetSystem is used instead of Of, so stopping does not create a system.
void ParticleEffect::StopSelf() {
  if (!playing_) return;
  playing_ = false;
  if (EffectsSystem* s = world().GetSystem<EffectsSystem>()) s->Remove(*this);
}

void ParticleEffect::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  for (ParticleEffect* e : gameObject().GetComponentsInChildren<ParticleEffect>()) e->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren) {
  if (!withChildren) return StopSelf();
  for (ParticleEffect* e : gameObject().GetComponentsInChildren<ParticleEffect>(true)) e->StopSelf();
}

void ParticleEffect::Advance(float dt) {
  if (!playing_) return;
  time_ += dt;
  if (!looping && time_ >= duration) StopSelf();
}

EffectsSystem& EffectsSystem::Of(World& world) {
  if (EffectsSystem* s = world.GetSystem<EffectsSystem>()) return *s;
  return world.AddSystem<EffectsSystem>();
}

// Replaying a listed effect resets its time but adds no second entry, which would advance it twice
// a frame.
void EffectsSystem::Add(ParticleEffect& effect) {
  if (ids_.insert(effect.Id()).second) playing_.emplace_back(&effect);
}

void EffectsSystem::Remove(ParticleEffect& effect) {
  if (ids_.erase(effect.Id())) std::erase(playing_, Ref<ParticleEffect>(&effect));
}

std::vector<ParticleEffect*> EffectsSystem::Playing() const {
  std::vector<ParticleEffect*> out;
  for (const auto& r : playing_)
    if (ParticleEffect* e = r.Get(); e && e->IsPlaying()) out.push_back(e);
  return out;
}

void EffectsSystem::OnFrameStep(World&, float dt) {
  // A snapshot: an effect may start or stop others as it advances.
  stepping_.assign(playing_.begin(), playing_.end());
  for (const auto& r : stepping_)
    if (ParticleEffect* e = r.Get()) e->Advance(dt);
  stepping_.clear();
  // Drops effects destroyed without a stop, with their ids.
  std::erase_if(playing_, [&](const Ref<ParticleEffect>& r) {
    if (r) return false;
    ids_.erase(r.Id());
    return true;
  });
}

}  // namespace engine
