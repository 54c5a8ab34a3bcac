/*
 * Call arguments are sorted by kind and turned into text for log lines. Describe visits the
 * alternative that the variant holds, and passes a record on to its own virtual Describe.
 */
#include "platform/scene/arg.h"

#include <sstream>

#include "platform/scene/game_object.h"

namespace engine {

std::string ArgRecord::Describe() const {
  std::ostringstream s;
  s << RecordName() << " " << Number();
  return s.str();
}

// The cast holds only while ArgKind lists its values in the order of Arg's alternatives: index 3
// is bool and ArgKind::Bool. Change both together.
ArgKind KindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }

const char* ToString(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
    case ArgKind::Record: return "a record";
  }
  return "?";
}

std::string Describe(const Arg& arg) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const {
      // A stream prints 1.5 where std::to_string would give 1.500000.
      std::ostringstream s;
      s << v;
      return s.str();
    }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    std::string operator()(const Ref<GameObject>& v) const { return v ? "object " + v->Name() : "a missing object"; }
    std::string operator()(const RecordArg& v) const { return v ? v->Describe() : "an empty record"; }
  };
  return std::visit(Visitor{}, arg);
}

}  // namespace engine
