/*
 * Accepts analytics events and drops them, since Event has an empty body.
 */
#include "core/analytics_bootstrap.h"

#include "platform/scene/register.h"

namespace game {

void AnalyticsBootstrap::Event(std::string_view, std::string_view, std::string_view) {}

ENGINE_REGISTER(AnalyticsBootstrap);

}  // namespace game
