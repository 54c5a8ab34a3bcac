/*
 * Keeps two process-wide tables: the layer names and a bit matrix of the layer pairs that do not
 * touch. Name lookups give indexes and masks, and collision queries read the matrix. SetCollide
 * writes both halves of a pair, so Collide needs to read just one. Reset puts both tables back to
 * their defaults.
 */
#include "platform/scene/layers.h"
#include "platform/core/run_state.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {
// Built on first use, so code that runs during static initialization can already reach the table.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
// Bit b of never[a]: layers a and b never touch.
std::array<uint32_t, Layers::kCount>& Never() {
  static std::array<uint32_t, Layers::kCount> never{};
  return never;
}

bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this check an empty name would match the first
  // of them, layer 3 by default.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

namespace {
uint64_t g_collideChanges = 0;
}  // namespace

uint64_t Layers::CollideChanges() { return g_collideChanges; }

void Layers::Reset() {
  ++g_collideChanges;
  Never().fill(0);
  auto& names = Names();
  for (auto& n : names) n.clear();
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

bool Layers::Collide(int a, int b) {
  if (!Valid(a) || !Valid(b)) return true;
  return ((Never()[a] >> b) & 1u) == 0;
}

void Layers::SetCollide(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) return;
  // Counted even when the pair already had this setting.
  ++g_collideChanges;
  if (collide) {
    Never()[a] &= ~(1u << b);
    Never()[b] &= ~(1u << a);
  } else {
    Never()[a] |= 1u << b;
    Never()[b] |= 1u << a;
  }
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
  // With the built-in names, "Default" and "Water" give 1 | 16 = 17.
  unsigned mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

ENGINE_RUN_STATE(Layers, [] { Layers::Reset(); });

}  // namespace engine
