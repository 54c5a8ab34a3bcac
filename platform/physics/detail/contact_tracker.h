#pragma once
// Contacts from one step to the next: which pairs began, went on and ended.
#include <cstdint>
#include <vector>

#include "platform/physics/detail/physics_scene.h"

namespace engine::physics_detail {

class ContactTracker {
 public:
  // `current` is this step's pairs, sorted by serials and unique.
  void Update(const std::vector<ContactPair>& current, std::vector<ContactPair>& entered,
              std::vector<ContactPair>& stayed, std::vector<ContactPair>& exited);
  // The volume left the simulation: its contacts end without an exit.
  void Forget(uint64_t serial);
  size_t Count() const { return previous_.size(); }

  // The step's lists, kept from step to step so that a step allocates nothing once warmed up.
  std::vector<ContactPair> current, entered, stayed, exited;

 private:
  std::vector<ContactPair> previous_;
};

}  // namespace engine::physics_detail
