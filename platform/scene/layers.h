#pragma once
// The 32 layers and their names (the project settings give them; "Default" is layer 0).
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static int NameToLayer(std::string_view name);  // -1 when no layer has that name
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  static void ResetNames();
  // Bits of the layers with these names; unknown names are ignored.
  static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
