/*
 * Maps type names to the factories that Register stores and Find looks up, and sets a behaviour's
 * fields from JSON, with problems going to the caller's callback.
 */
#include "platform/anim/state_behaviour.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/scene/field_io.h"

namespace engine {
namespace {

// Built on first call, so registrations during static initialisation work in whatever order source
// files start; std::less<> lets Find search by string_view without making a string.
std::map<std::string, StateBehaviourFactory, std::less<>>& Registry() {
  static std::map<std::string, StateBehaviourFactory, std::less<>> registry;
  return registry;
}

// Graph files live outside any scene: their behaviours' fields hold values, never references.
class GraphFieldReader final : public FieldReader {
 public:
  explicit GraphFieldReader(const std::function<void(std::string)>& problem) : problem_(problem) {}
  void Problem(const std::string& what) override {
    std::string where = FieldPath();
    problem_(where.empty() ? what : where + ": " + what);
  }
  Object* ResolveReference(const nlohmann::json& reference) override {
    Problem("an animation graph cannot refer to scene object " + reference.dump());
    return nullptr;
  }

 private:
  // Borrowed, so the callback must outlive the reader.
  const std::function<void(std::string)>& problem_;
};

}  // namespace

bool StateBehaviours::Register(std::string type, StateBehaviourFactory factory) {
  // A name registered again replaces the earlier factory.
  Registry()[std::move(type)] = std::move(factory);
  return true;
}

// The pointer leads into the map, where adding other types does not move it.
const StateBehaviourFactory* StateBehaviours::Find(std::string_view type) {
  RegisterLinkedLibraries();
  auto it = Registry().find(type);
  return it == Registry().end() ? nullptr : &it->second;
}

namespace anim_detail {
void LoadBehaviourFields(const TypeInfo& type, void* behaviour, const nlohmann::json& fields,
                         const std::function<void(std::string)>& problem) {
  // Null fields leave the behaviour as constructed.
  if (fields.is_null()) return;
  GraphFieldReader reader(problem);
  LoadFields(type, behaviour, fields, reader);
}
}  // namespace anim_detail

}  // namespace engine
