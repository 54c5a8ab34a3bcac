#pragma once
// What every physics query takes besides its shape: the layers it sees and whether trigger
// volumes count.
#include <cstdint>

#include "platform/scene/field_traits.h"

namespace engine {

// Whether a query reports trigger volumes: the physics world's setting (on by default), or
// always, or never.
enum class QueryTriggers { UseGlobal, Include, Ignore };

// One bit per layer (0..31). Made from raw bits, from -1 (all layers) or from a LayerMask field.
struct QueryMask {
  uint32_t bits;
  constexpr QueryMask(uint32_t b) : bits(b) {}
  constexpr QueryMask(int b) : bits(static_cast<uint32_t>(b)) {}
  constexpr QueryMask(LayerMask m) : bits(m.value) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
};

}  // namespace engine
