/*
 * Splits a step's contact pairs into begun, continuing and ended by merging them with the previous
 * step's sorted list.
 */
#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

namespace engine::physics_detail {

void ContactTracker::Update(bool keepStayed) {
  entered.clear();
  stayed.clear();
  exited.clear();
  auto less = [](const ContactPair& x, const ContactPair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  };
  // Both lists are sorted: walk them side by side.
  size_t i = 0, j = 0;
  // With previous (1,2), (3,4) and current (1,2), (2,5): (1,2) stayed, (2,5) sorts before (3,4)
  // and so entered, and (3,4) is left over and exited.
  while (i < current.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current.size() && less(current[i], previous_[j]))) {
      entered.push_back(current[i++]);
    } else if (i == current.size() || less(previous_[j], current[i])) {
      exited.push_back(previous_[j++]);
    } else {
      if (keepStayed) stayed.push_back(current[i]);
      ++i;
      ++j;
    }
  }
  std::swap(previous_, current);
}

void ContactTracker::Forget(uint64_t serial) {
  // Removal keeps the order of the remaining pairs, which the merge in Update relies on.
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                 [&](const ContactPair& p) { return p.serialA == serial || p.serialB == serial; }),
                  previous_.end());
}

}  // namespace engine::physics_detail
