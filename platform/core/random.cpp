/*
 * Draws every random value from one shared generator, so results depend on the seed and the order
 * of calls. The sphere and circle functions retry until a point fits, so the number of draws they
 * use varies.
 */
#include "platform/core/random.h"

namespace engine {
namespace {
// xoshiro256** seeded by splitmix64: small, fast and identical on every platform.
struct Generator {
  uint64_t s[4];
  explicit Generator(uint64_t seed) { Seed(seed); }
  void Seed(uint64_t seed) {
    for (auto& word : s) {
      // Each word mixes a different counter value one-to-one, so at most one can be zero, even for
      // seed 0; an all-zero state would yield zeros for ever.
      seed += 0x9e3779b97f4a7c15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      word = z ^ (z >> 31);
    }
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};
Generator& Gen() {
  static Generator g(0x5eedULL);
  return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::NextBits() { return Gen().Next(); }
// The top 24 bits convert to float exactly; dividing by 2^24 - 1 makes 1 reachable.
float Random::Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1); }
float Random::Range(float min, float max) { return min + (max - min) * Value(); }
int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, as maxExclusive - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Gen().Next() % span));
}
Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    float len = glm::length(p);
    // Too near the centre, rounding would spoil the direction.
    if (len > 1e-3f) return p / len;
  }
}

}  // namespace engine
