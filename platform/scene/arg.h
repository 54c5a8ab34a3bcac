#pragma once
// The argument of a call by name: nothing, or one int, float, bool, string or scene object.
#include <string>
#include <variant>

#include "platform/scene/handle.h"

namespace engine {

class GameObject;

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

ArgKind KindOf(const Arg& arg);
const char* ToString(ArgKind kind);
std::string Describe(const Arg& arg);  // for log lines: 200, 1.5, true, "text", object Name

}  // namespace engine
