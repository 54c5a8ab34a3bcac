/*
 * Builds the refusal error once, outside the template that throws it.
 */
#include "util/read_only_dictionary.h"

namespace game {

// Returns the error without throwing; each caller must write `throw`.
NotSupportedError ReadOnlyDictionaryBase::ReadOnlyException() {
  return NotSupportedError("This dictionary is read-only");
}

}  // namespace game
