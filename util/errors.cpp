/*
 * Passes each error's text to std::logic_error, so callers read it through what() or catch the
 * standard type.
 */
#include "util/errors.h"

namespace game {

NotSupportedError::NotSupportedError(const std::string& message) : std::logic_error(message) {}

NotImplementedError::NotImplementedError()
    : std::logic_error("The method or operation is not implemented.") {}

NotImplementedError::NotImplementedError(const std::string& message) : std::logic_error(message) {}

}  // namespace game
