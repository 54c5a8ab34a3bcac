#pragma once
// The argument of a call by name: nothing, or one int, float, bool, string, scene object or
// record (a damage record, ...).
#include <memory>
#include <string>
#include <variant>

#include "platform/scene/handle.h"

namespace engine {

class GameObject;

// A record carried by a message. A receiver declared with the record's own type gets the record;
// one declared with a number (float or int) gets Number(), so a plain damage receiver still
// takes a damage record.
class ArgRecord {
 public:
  virtual ~ArgRecord() = default;
  virtual const char* RecordName() const = 0;
  virtual float Number() const = 0;
  // For log lines: "DamageRecord 25".
  virtual std::string Describe() const;
};
using RecordArg = std::shared_ptr<const ArgRecord>;

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>, RecordArg>;

enum class ArgKind { None, Int, Float, Bool, String, Object, Record };

// An argument holding a copy of `record`.
template <class R>
Arg RecordArgOf(R record) {
  return RecordArg(std::make_shared<const R>(std::move(record)));
}

ArgKind KindOf(const Arg& arg);
const char* ToString(ArgKind kind);
std::string Describe(const Arg& arg);  // for log lines: 200, 1.5, true, "text", object Name, DamageRecord 25

}  // namespace engine
