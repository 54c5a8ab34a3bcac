#pragma once
// Contacts from one step to the next: which pairs began, went on and ended.
#include <cstdint>
#include <vector>

#include "platform/physics/detail/physics_scene.h"

namespace engine::physics_detail {

class ContactTracker {
 public:
  // Compares `current`, this step's pairs sorted by serials and unique, with the last step's, and
  // keeps it for the next (`current` is left holding an old list, for the next step to refill).
  // The pairs that went on go to `stayed` only when asked for: solid contacts tell nobody.
  void Update(bool keepStayed);
  // The volume left the simulation: its contacts end without an exit.
  void Forget(uint64_t serial);
  size_t Count() const { return previous_.size(); }

  // The step's lists, kept from step to step so that a step allocates nothing once warmed up.
  std::vector<ContactPair> current, entered, stayed, exited;

 private:
  std::vector<ContactPair> previous_;
};

}  // namespace engine::physics_detail
