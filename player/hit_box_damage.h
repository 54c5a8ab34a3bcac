#pragma once
// A hit box that marks a body part by its type and reports one armed contact: the first object
// on its layer that it touches after being armed disarms it and, for a special hit box, raises
// its event. It deals no damage itself.
#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "player/collider_type.h"

namespace game {

class HitBoxDamage : public engine::Behaviour {
  ENGINE_TYPE(HitBoxDamage, engine::Behaviour)
 public:
  bool Attack = false;     // armed
  bool IsSpecial = false;  // a contact raises TriggerEnter
  ColliderType Type = ColliderType::RightHand;
  engine::CallList TriggerEnter;
  float DamageAmount = 0;
  int LayerNumber = 0;  // the one layer whose objects count as contacts

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<HitBoxDamage>& t);
};

}  // namespace game
