#pragma once
// The one source of randomness. Seed it (the executable's --seed) and a run repeats exactly.
#include <cstdint>

#include "platform/core/math.h"

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static float Value();                        // [0, 1]
  static float Range(float min, float max);    // [min, max]
  static int Range(int min, int maxExclusive); // [min, maxExclusive), min when the range is empty
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();
  static Vector3 OnUnitSphere();
  static uint64_t NextBits();                  // raw 64 random bits
};

}  // namespace engine
