#pragma once
// The object at a path from the world's roots ("Canvas/Purchase/Price"), active or not.
#include <string_view>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace test_support {

inline engine::GameObject* ObjectAt(const engine::World& world, std::string_view path) {
  const size_t slash = path.find('/');
  for (engine::GameObject* root : world.Roots()) {
    if (root->Name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return root;
    if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace test_support
