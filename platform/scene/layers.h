#pragma once
// The 32 layers, their names and which of them touch each other in physics (the project file
// gives them; "Default" is layer 0).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static int NameToLayer(std::string_view name);  // -1 when no layer has that name
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // Back to the built-in names, and every layer touching every other.
  static void Reset();
  // Whether volumes on layers a and b touch in physics: every pair does unless the project's
  // "ignoredLayerCollisions" (or code) says the pair never touches.
  static bool Collide(int a, int b);
  static void SetCollide(int a, int b, bool collide);
  // Counts up with every change of which layers touch (SetCollide, Reset).
  static uint64_t CollideChanges();
  // Bits of the layers with these names; unknown names are ignored.
  static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
