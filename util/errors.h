#pragma once
// Error types of the collections for the operations they leave out or refuse on purpose.
// Everything else they raise is a standard error: std::out_of_range for a bad key or index,
// std::invalid_argument for a bad argument, std::logic_error for a misuse such as changing a
// list while it is being walked.
#include <stdexcept>
#include <string>

namespace game {

// An operation the collection refuses by design, such as a change through a read-only view.
class NotSupportedError : public std::logic_error {
 public:
  explicit NotSupportedError(const std::string& message);
};

// A member of a general interface that this collection does not provide.
class NotImplementedError : public std::logic_error {
 public:
  // Carries the generic text "The method or operation is not implemented.".
  NotImplementedError();
  explicit NotImplementedError(const std::string& message);
};

}  // namespace game
