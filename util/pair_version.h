#pragma once
// The change counter of a key list that several KeyValueLists share: every list built over the
// same key list counts its key changes on one counter, so that an enumeration through one list
// notices what another did, even when the keys end up as they were.
#include <cstddef>
#include <memory>

namespace game {

// The counter of the key list at `keyList`, shared by every caller while any of them keeps it.
std::shared_ptr<std::size_t> PairVersionOf(const void* keyList);

}  // namespace game
