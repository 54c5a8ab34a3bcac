#pragma once
// The checks and fixed failures the collections share, so that every collection reports a bad
// index, a missing key or a changed list with the same words.
#include <cstddef>

namespace game {

// std::out_of_range unless 0 <= index < count (reading, replacing or removing an entry).
void CheckIndex(int index, int count);
// std::out_of_range unless 0 <= index <= count (inserting an entry before `index`).
void CheckInsertIndex(int index, int count);
// Before copying `count` items into an array of `arraySize` slots from `index`:
// std::out_of_range for a negative index, std::invalid_argument when they do not fit.
void CheckCopyDestination(int index, std::size_t count, std::size_t arraySize);

// std::out_of_range: the key looked up is not in the list.
[[noreturn]] void ThrowKeyNotFound();
// std::invalid_argument: the key to insert is already in the list.
[[noreturn]] void ThrowDuplicateKey();
// std::logic_error: the keys changed while an enumeration was walking them.
[[noreturn]] void ThrowChangedDuringEnumeration();
// std::logic_error: an enumeration was asked for its entry before its first step or after its last.
[[noreturn]] void ThrowNoCurrentEntry();

}  // namespace game
