#pragma once
// Building a type's description and registering it by name. Include this in the .cpp of a type:
//   ENGINE_REGISTER(Door);
// (at the start of a line, at namespace scope: the build collects it into its library's
// registration function, see platform/core/registration.h) and give the type a static
// Describe(engine::TypeBuilder<Door>&) next to its declaration.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/component.h"
#include "platform/scene/field_io.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace engine {

namespace detail {
template <class A>
struct ArgOf;
template <>
struct ArgOf<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static bool From(const Arg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    // A fraction is cut toward zero; a float beyond the range of an int is refused.
    if (auto* f = std::get_if<float>(&a)) {
      if (!(*f >= -2147483648.0f && *f < 2147483648.0f)) return false;
      return out = static_cast<int>(*f), true;
    }
    if (auto* b = std::get_if<bool>(&a)) return out = *b ? 1 : 0, true;
    if (auto* r = std::get_if<RecordArg>(&a); r && *r) return out = static_cast<int>((*r)->Number()), true;
    return false;
  }
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static bool From(const Arg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
    if (auto* r = std::get_if<RecordArg>(&a); r && *r) return out = (*r)->Number(), true;
    return false;
  }
};
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool From(const Arg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
    if (auto* i = std::get_if<int>(&a)) return out = *i != 0, true;
    return false;
  }
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static bool From(const Arg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
    return false;
  }
};
template <>
struct ArgOf<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool From(const Arg& a, GameObject*& out) {
    if (auto* r = std::get_if<Ref<GameObject>>(&a)) return out = r->Get(), true;
    if (std::holds_alternative<std::monostate>(a)) return out = nullptr, true;
    return false;
  }
};
template <>
struct ArgOf<Ref<GameObject>> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool From(const Arg& a, Ref<GameObject>& out) {
    GameObject* g = nullptr;
    if (!ArgOf<GameObject*>::From(a, g)) return false;
    out = g;
    return true;
  }
};
// An operation that takes the argument as it comes, of whatever kind or none (it sorts it out).
template <>
struct ArgOf<Arg> {
  static constexpr ArgKind kind = ArgKind::None;
  static bool From(const Arg& a, Arg& out) { return out = a, true; }
};
// A receiver declared with a record type takes that record (a copy of it).
template <class R>
  requires std::is_base_of_v<ArgRecord, R>
struct ArgOf<R> {
  static constexpr ArgKind kind = ArgKind::Record;
  static bool From(const Arg& a, R& out) {
    auto* r = std::get_if<RecordArg>(&a);
    if (!r || !*r) return false;
    auto* typed = dynamic_cast<const R*>(r->get());
    if (!typed) return false;
    out = *typed;
    return true;
  }
};
template <class A>
using Plain = std::remove_cvref_t<A>;

void ReportBadArgument(const Component& target, const std::string& operation, ArgKind expected, const Arg& got);

template <class T>
concept HasDescribe = requires(TypeBuilder<T>& b) { T::Describe(b); };
template <class T>
concept HasSuper = requires { typename T::Super; } && !std::is_void_v<typename T::Super>;
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // One line per editable field: t.Field("MaxHealth", &Healthmanager::MaxHealth);
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(const char* name, M C::*member) {
    FieldInfo f;
    f.name = name;
    f.copy = [member](const void* src, void* dst, const CopyMap& map) {
      FieldTraits<M>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, map);
    };
    f.save = [member](const void* obj, nlohmann::json& out, FieldWriter& w) {
      FieldTraits<M>::Save(static_cast<const T*>(obj)->*member, out, w);
    };
    f.load = [member](void* obj, const nlohmann::json& in, FieldReader& r) {
      FieldTraits<M>::Load(static_cast<T*>(obj)->*member, in, r);
    };
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
      f.clamp = [member](void* obj, double lo, double hi, double& was) {
        M& value = static_cast<T*>(obj)->*member;
        was = static_cast<double>(value);
        if (was >= lo && was <= hi) return false;
        value = static_cast<M>(was < lo ? lo : hi);
        return true;
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The range of the field declared just before: t.Field("Volume", &Sound::Volume).Range(0, 1);
  TypeBuilder& Range(double min, double max) {
    FieldInfo& f = info_.fields.back();
    if (!f.clamp) Log::Error(info_.name + "." + f.name + " is not a number field and takes no range");
    f.hasRange = static_cast<bool>(f.clamp);
    f.min = min;
    f.max = max;
    return *this;
  }

  // The field declared just before names a scene by its name (a text or a named enum):
  // t.Field("NextScene", &Menu::NextScene).NamesScene(). Content loaded with a project reports
  // a value that is not one of the project's scenes.
  TypeBuilder& NamesScene() {
    info_.fields.back().namesScene = true;
    return *this;
  }

  // Where the type's updates run among the live behaviours' (lowest first; default 0).
  TypeBuilder& UpdateOrder(int order) {
    info_.updateOrder = order;
    return *this;
  }

  // Operations callable by name: no argument, or one int, float, bool, string or object.
  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Operation(const char* name, void (C::*method)()) {
    info_.operations.push_back(
        {name, ArgKind::None, [method](Component& c, const Arg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Operation(const char* name, void (C::*method)(A)) {
    using P = detail::Plain<A>;
    std::string op = name;
    info_.operations.push_back({name, detail::ArgOf<P>::kind, [method, op](Component& c, const Arg& arg) {
                                  P value{};
                                  if (!detail::ArgOf<P>::From(arg, value)) {
                                    detail::ReportBadArgument(c, op, detail::ArgOf<P>::kind, arg);
                                    return;
                                  }
                                  (static_cast<T&>(c).*method)(value);
                                }});
    info_.operations.back().anyArg = std::is_same_v<P, Arg>;
    return *this;
  }

  // The content check, once the content loader has read the file: t.Check(&Spawner::CheckContent)
  // with `void CheckContent(engine::FieldReader& problems) const`.
  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Check(void (C::*method)(FieldReader&) const) {
    info_.check = [method](const Component& c, FieldReader& r) { (static_cast<const T&>(c).*method)(r); };
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
TypeInfo BuildType() {
  TypeInfo info;
  info.name = T::kTypeName;
  if constexpr (detail::HasSuper<T>) {
    if constexpr (requires { TypeOf<typename T::Super>(); } &&
                  !std::is_same_v<typename T::Super, Component> && !std::is_same_v<typename T::Super, Behaviour>) {
      info.base = &TypeOf<typename T::Super>();
      info.updateOrder = info.base->updateOrder;
    }
  }
  if constexpr (requires { T::EngineUpdateHooks(); }) info.updateHooks = T::EngineUpdateHooks();
  info.cppType = &typeid(T);
  if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  if constexpr (detail::HasDescribe<T>) {
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  }
  return info;
}

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = BuildType<T>();
  return info;
}

}  // namespace engine

// Defines T's GetType and registers T by name (a registration of its library, see
// platform/core/registration.h). Use once, in T's .cpp, at namespace scope.
#define ENGINE_REGISTER(T)                                                                   \
  const ::engine::TypeInfo& T::GetType() const { return ::engine::TypeOf<T>(); }             \
  ENGINE_REGISTRATION_NAMED(type_##T) { ::engine::TypeRegistry::Add(&::engine::TypeOf<T>()); } \
  static_assert(true)

// Registers a plain record (a field type) by name, for content tools that list types.
#define ENGINE_REGISTER_RECORD(T)                                                            \
  ENGINE_REGISTRATION_NAMED(type_##T) { ::engine::TypeRegistry::Add(&::engine::TypeOf<T>()); } \
  static_assert(true)
