#include "platform/anim/anim_graph.h"

#include <algorithm>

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

namespace engine {

void AnimMotion::Weights(float x, float y, std::vector<float>& out) const {
  const size_t n = children.size();
  out.assign(n, 0.0f);
  if (n == 0) return;
  if (n == 1 || kind == MotionKind::Clip) {
    out[0] = 1;
    return;
  }
  if (kind == MotionKind::Blend1D) {
    // The nearest threshold at or below the value and the nearest above it share the weight.
    int below = -1, above = -1;
    for (size_t i = 0; i < n; ++i) {
      float t = children[i].threshold;
      if (t <= x && (below < 0 || t > children[size_t(below)].threshold)) below = int(i);
      if (t > x && (above < 0 || t < children[size_t(above)].threshold)) above = int(i);
    }
    if (below < 0) return void(out[size_t(above)] = 1);
    if (above < 0) return void(out[size_t(below)] = 1);
    float lo = children[size_t(below)].threshold, hi = children[size_t(above)].threshold;
    float u = (x - lo) / (hi - lo);
    out[size_t(below)] = 1 - u;
    out[size_t(above)] = u;
    return;
  }
  // 2D: gradient bands. Each clip's weight is the least, over the other clips, of how far the
  // point still is from having crossed over to that other clip.
  Vector2 p(x, y);
  float total = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 pi = children[i].position;
    float w = 1;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      Vector2 edge = children[j].position - pi;
      float len2 = glm::dot(edge, edge);
      if (len2 <= 0) continue;
      w = std::min(w, 1 - glm::dot(p - pi, edge) / len2);
    }
    out[i] = std::max(w, 0.0f);
    total += out[i];
  }
  if (total > 0) {
    for (float& w : out) w /= total;
    return;
  }
  // Not reachable for distinct positions; the nearest clip then.
  size_t nearest = 0;
  for (size_t i = 1; i < n; ++i)
    if (glm::length(children[i].position - p) < glm::length(children[nearest].position - p)) nearest = i;
  out[nearest] = 1;
}

}  // namespace engine
