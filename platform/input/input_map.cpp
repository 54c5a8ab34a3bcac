/*
 * Linear, case-sensitive scans telling whether at least one mapping row feeds a name; an empty
 * mapping knows none.
 */
#include "platform/input/input_map.h"

namespace engine {

bool InputMap::HasAxis(std::string_view name) const {
  for (const auto& a : axes)
    if (a.axis == name) return true;
  return false;
}

bool InputMap::HasButton(std::string_view name) const {
  for (const auto& b : buttons)
    if (b.button == name) return true;
  return false;
}

}  // namespace engine
