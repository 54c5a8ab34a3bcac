/*
 * Binds the damage message to an empty handler, so a hit finds a receiver but changes nothing.
 */
#include "player/health.h"

#include "player/player_messages.h"
#include "platform/scene/register.h"

namespace game {

void Health::RecieveDamage(float /*Amount*/) {}

void Health::Describe(engine::TypeBuilder<Health>& t) { t.Operation(kRecieveDamage, &Health::RecieveDamage); }

ENGINE_REGISTER(Health);

}  // namespace game
