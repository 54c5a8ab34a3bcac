#pragma once
// One registry of component types. A type declares, once and next to its declaration, its name,
// its operations callable by name and its editable fields:
//
//   class Door : public engine::Behaviour {
//     ENGINE_TYPE(Door, engine::Behaviour)
//    public:
//     float OpenTime = 1.5f;
//     void Open();
//     static void Describe(engine::TypeBuilder<Door>& t) {
//       t.Field("OpenTime", &Door::OpenTime);
//       t.Operation("Open", &Door::Open);
//       t.UpdateOrder(10);  // after the behaviours of order 0, in every phase
//     }
//   };
//   ENGINE_REGISTER(Door)   // in door.cpp, with #include "platform/scene/register.h"
//
// Messages, delayed and repeating calls, animation events, button bindings and content events all
// find their target operation here; template copies and content files use the field list.
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/arg.h"

namespace engine {

class Behaviour;
class Component;
class FieldReader;
class FieldWriter;

// Old id -> new id, for references inside a copied object tree.
struct CopyMap {
  std::unordered_map<ObjectId, ObjectId> ids;
  ObjectId Map(ObjectId id) const {
    auto it = ids.find(id);
    return it == ids.end() ? id : it->second;
  }
};

struct FieldInfo {
  std::string name;
  std::function<void(const void* src, void* dst, const CopyMap&)> copy;
  std::function<void(const void* obj, nlohmann::json& out, FieldWriter&)> save;
  std::function<void(void* obj, const nlohmann::json& in, FieldReader&)> load;
  // A number field's range (TypeBuilder::Range): content outside it is reported and clamped.
  bool hasRange = false;
  double min = 0, max = 0;
  // Clamps the field into min..max; true (with the value it had) when it was outside.
  std::function<bool(void* obj, double min, double max, double& was)> clamp;
  // The field names a scene of the project (TypeBuilder::NamesScene): content naming a scene the
  // project does not list is reported.
  bool namesScene = false;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> invoke;
  bool anyArg = false;  // takes whatever argument comes, or none (`arg` is None)
};

enum UpdateHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryUpdateHook = 7 };
// OnBecameVisible or OnBecameInvisible: the visibility pass asks whether any live behaviour has it.
constexpr unsigned kVisibilityHook = 8;
constexpr unsigned kEveryHook = kEveryUpdateHook | kVisibilityHook;

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for plain records and abstract types
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Behaviours run their updates by this number, lowest first (inherited; default 0); those of the
  // same number in the order they became live.
  int updateOrder = 0;
  // The frame hooks (FixedUpdate, Update, LateUpdate: UpdateHook bits; and kVisibilityHook) the
  // type overrides: the frame's passes visit only the behaviours that have the pass's hook. `cppType` is the class the
  // type was built from; an object of a class derived from it without a type of its own may
  // override anything, and is visited by every pass.
  unsigned updateHooks = kEveryHook;
  const std::type_info* cppType = nullptr;
  // The type's own check of its content, run by the content loader once every field of the file
  // is read and its references resolved; it reports problems through the reader. May be empty.
  std::function<void(const Component&, FieldReader&)> check;

  const OperationInfo* FindOperation(std::string_view op) const;  // this type, then its bases
  const FieldInfo* FindField(std::string_view field) const;
  bool IsA(const TypeInfo& other) const;
  // Copies every field, the bases' first.
  void CopyFields(const void* src, void* dst, const CopyMap& map) const;
  // Every field, the bases' first.
  std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
 public:
  static bool Add(const TypeInfo* type);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

template <class T>
class TypeBuilder;

}  // namespace engine

// In the class body of a component type (public section follows).
// The frame hooks a behaviour type overrides are read here, inside the class, where its own
// (perhaps private) overrides can be named.
#define ENGINE_TYPE(T, Base)                                                                    \
 public:                                                                                        \
  using Super = Base;                                                                           \
  static constexpr const char* kTypeName = #T;                                                  \
  const ::engine::TypeInfo& GetType() const override;                                           \
  template <class Self = T>                                                                     \
  static constexpr unsigned EngineUpdateHooks() {                                               \
    using Inherited = void (::engine::Behaviour::*)();                                          \
    unsigned hooks = 0;                                                                         \
    if constexpr (std::is_base_of_v<::engine::Behaviour, Self>) {                               \
      if (!std::is_same_v<decltype(&Self::FixedUpdate), Inherited>) hooks |= ::engine::kFixedUpdateHook; \
      if (!std::is_same_v<decltype(&Self::Update), Inherited>) hooks |= ::engine::kUpdateHook; \
      if (!std::is_same_v<decltype(&Self::LateUpdate), Inherited>) hooks |= ::engine::kLateUpdateHook; \
      if (!std::is_same_v<decltype(&Self::OnBecameVisible), Inherited> ||                      \
          !std::is_same_v<decltype(&Self::OnBecameInvisible), Inherited>)                       \
        hooks |= ::engine::kVisibilityHook;                                                     \
    }                                                                                           \
    return hooks;                                                                               \
  }                                                                                             \
                                                                                                \
 private:

// In the body of a plain record with editable fields (a field type of components).
#define ENGINE_RECORD(T)                       \
 public:                                       \
  static constexpr const char* kTypeName = #T;
