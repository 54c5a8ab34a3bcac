#pragma once
// The analytics back end. No service is connected: events reach the log only (LogEvents).
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class AnalyticsBootstrap : public engine::Behaviour {
  ENGINE_TYPE(AnalyticsBootstrap, engine::Behaviour)
 public:
  // Hands one event to the back end; nothing to hand it to.
  static void Event(std::string_view SceneName, std::string_view Identifier, std::string_view value);

 protected:
  // Where a back end would be started; there is none.
  void Start() override {}
};

}  // namespace game
