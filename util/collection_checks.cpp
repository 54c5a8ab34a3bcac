/*
 * Holds the range checks and the fixed errors that collections raise, so the wording stays in one
 * place. The two index checks share one helper and differ in the last position they allow; the
 * remaining functions throw directly.
 */
#include "util/collection_checks.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {
// The caller passes the last valid position, not the count. A negative one means there is none, so
// index 0 with last -1 reads "Index 0 is out of range; the list is empty."
[[noreturn]] void ThrowOutOfRange(const char* what, int index, int last) {
  std::string text = std::string(what) + " " + std::to_string(index) + " is out of range; ";
  text += last < 0 ? "the list is empty."
                   : "valid positions are 0 to " + std::to_string(last) + ".";
  throw std::out_of_range(text);
}
}  // namespace

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) ThrowOutOfRange("Index", index, count - 1);
}

void CheckInsertIndex(int index, int count) {
  if (index < 0 || index > count) ThrowOutOfRange("Insert index", index, count);
}

void CheckCopyDestination(int index, std::size_t count, std::size_t arraySize) {
  if (index < 0) {
    throw std::out_of_range("Copy index " + std::to_string(index) + " is negative.");
  }
  // The cast relies on the check above, since a negative index would wrap to a huge unsigned
  // number.
  if (static_cast<std::size_t>(index) + count > arraySize) {
    throw std::invalid_argument("The destination array is too short: " + std::to_string(count) +
                                " items from index " + std::to_string(index) + " need " +
                                std::to_string(index + count) + " slots, it has " +
                                std::to_string(arraySize) + ".");
  }
}

void ThrowKeyNotFound() { throw std::out_of_range("The given key is not in the list."); }

void ThrowDuplicateKey() { throw std::invalid_argument("Cannot insert duplicate key."); }

void ThrowChangedDuringEnumeration() {
  throw std::logic_error("The list changed during enumeration.");
}

void ThrowNoCurrentEntry() {
  throw std::logic_error("The enumeration has no current entry.");
}

}  // namespace game
