/*
 * Components reach their object, their world and their operations by name through this code.
 * Behaviour's routine and delayed-call methods keep nothing themselves: each passes the behaviour
 * or a handle to the world's routines or invokes. They go through owner_ unchecked, so they may be
 * called only once the component belongs to an object.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed when Sync runs. Without an owner there is nothing to bring in
  // line, and just the flag is kept.
  if (owner_) Lifecycle::Sync(*this);
}

bool Component::CallOperation(std::string_view name, const Arg& arg) {
  const OperationInfo* op = GetType().FindOperation(name);
  if (!op) {
    Log::Error(GetType().name + " has no operation " + std::string(name));
    return false;
  }
  // The result tells only that the operation exists; what it made of the argument is not passed
  // back.
  op->invoke(*this, arg);
  return true;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { world().routines().StopAll(*this); }

void Behaviour::Invoke(std::string_view operation, float delay) { world().invokes().Invoke(*this, operation, delay); }
void Behaviour::InvokeRepeating(std::string_view operation, float firstDelay, float interval) {
  world().invokes().InvokeRepeating(*this, operation, firstDelay, interval);
}
void Behaviour::CancelInvoke() { world().invokes().Cancel(*this); }
void Behaviour::CancelInvoke(std::string_view operation) { world().invokes().Cancel(*this, operation); }
bool Behaviour::IsInvoking(std::string_view operation) const { return world().invokes().IsPending(*this, operation); }
bool Behaviour::IsInvoking() const { return world().invokes().IsPending(*this); }

}  // namespace engine
