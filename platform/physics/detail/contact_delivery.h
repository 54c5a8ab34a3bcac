#pragma once
// Telling behaviours about contacts: both sides, each on the behaviours of the volume's object
// and of the object carrying its rigid body.
#include <vector>

#include "platform/physics/detail/physics_scene.h"

namespace engine::physics_detail {

enum class ContactPhase { Enter, Stay, Exit };

void DeliverTriggerContacts(const std::vector<ContactPair>& pairs, ContactPhase phase);
void DeliverCollisionContacts(const std::vector<ContactPair>& pairs, ContactPhase phase);

}  // namespace engine::physics_detail
