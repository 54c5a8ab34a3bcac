#pragma once
// Walks a collection without knowing its element type: each entry comes out as std::any.
#include <any>

namespace game {

class UntypedEnumerator {
 public:
  virtual ~UntypedEnumerator() = default;
  // Steps to the next entry; false once past the last one.
  virtual bool MoveNext() = 0;
  // The entry of the last successful step.
  virtual std::any Current() const = 0;
  // Starts over before the first entry, for collections that allow it.
  virtual void Reset() = 0;
};

}  // namespace game
