#include "platform/anim/anim_graph.h"

namespace engine {

int AnimLayer::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimLayer::EntryIndex() const {
  if (states.empty()) return -1;
  int entryIndex = entry.empty() ? 0 : FindState(entry);
  return entryIndex < 0 ? 0 : entryIndex;
}

int AnimGraph::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
