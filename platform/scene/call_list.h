#pragma once
// A list of calls set up in content: each names a target object, an operation and an optional
// argument. Content events and button bindings are call lists; raising one calls every entry
// by name, on the first component of the target that has the operation.
//   "OnClick": [ {"target": "Canvas/PauseMenu", "operation": "SetActive", "arg": true} ]
#include <string>
#include <vector>

#include "platform/scene/arg.h"
#include "platform/scene/field_traits.h"

namespace engine {

struct Call {
  Ref<GameObject> target;
  std::string operation;
  Arg arg;
};

class CallList {
 public:
  std::vector<Call> calls;

  void Add(Ref<GameObject> target, std::string operation, Arg arg = {});
  // Calls every entry in order; a missing target or operation is logged and skipped.
  void Raise() const;
  bool Empty() const { return calls.empty(); }
};

// Built-in operations every object answers in a call list: "SetActive" (bool) on the object.
bool CallObjectOperation(GameObject& target, const std::string& operation, const Arg& arg);
// Whether a call list entry naming `operation` on `target` finds something to call: a built-in
// operation, or a component of the target that has it. Content loading checks every entry.
bool HasCallableOperation(const GameObject& target, std::string_view operation);

template <>
struct FieldTraits<CallList> {
  static void Copy(const CallList& src, CallList& dst, const CopyMap& map);
  static void Save(const CallList& v, nlohmann::json& out, FieldWriter& w);
  static void Load(CallList& v, const nlohmann::json& in, FieldReader& r);
};

// A path inside the content folder (a picture, a sound, a text file, an animation graph).
struct ResourcePath {
  std::string path;
  bool Empty() const { return path.empty(); }
  bool operator==(const ResourcePath&) const = default;
};

template <>
struct FieldTraits<ResourcePath> : ValueFieldTraits<ResourcePath> {
  static void Save(const ResourcePath& v, nlohmann::json& out, FieldWriter&) { out = v.path; }
  static void Load(ResourcePath& v, const nlohmann::json& in, FieldReader& r);
};

}  // namespace engine
