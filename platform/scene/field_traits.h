#pragma once
// How each kind of editable field is copied into a template copy and read from / written to
// content files. Field kinds: numbers, bools, strings, enums (by name when the enum declares its
// names with ENGINE_ENUM_NAMES), vectors, rotations, colours, layer masks, lists, nested records
// (types with a static Describe) and references to objects and components.
#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/field_io.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace engine {

template <class T>
const TypeInfo& TypeOf();

template <class T, class = void>
struct FieldTraits;  // a field type without traits is a compile error where it is registered

// Plain values: copied as they are.
template <class T>
struct ValueFieldTraits {
  static void Copy(const T& src, T& dst, const CopyMap&) { dst = src; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> : ValueFieldTraits<T> {
  static void Save(const T& v, nlohmann::json& out, FieldWriter&) { out = v; }
  static void Load(T& v, const nlohmann::json& in, FieldReader& r) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!in.is_boolean()) return r.WrongType("a bool", in);
      v = in.get<bool>();
    } else {
      if (!in.is_number()) return r.WrongType("a number", in);
      if constexpr (std::is_integral_v<T>) {
        if (!in.is_number_integer()) return r.WrongType("a whole number", in);
      }
      v = in.get<T>();
    }
  }
};

template <>
struct FieldTraits<std::string> : ValueFieldTraits<std::string> {
  static void Save(const std::string& v, nlohmann::json& out, FieldWriter&) { out = v; }
  static void Load(std::string& v, const nlohmann::json& in, FieldReader& r) {
    // A multi-line text may be written as a list of lines.
    if (in.is_array()) {
      std::string joined;
      for (size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_string()) return r.WrongType("a string or a list of lines", in);
        if (i) joined += "\n";
        joined += in[i].get<std::string>();
      }
      v = joined;
      return;
    }
    if (!in.is_string()) return r.WrongType("a string", in);
    v = in.get<std::string>();
  }
};

template <int N, class V>
struct VectorLikeTraits : ValueFieldTraits<V> {
  static void Save(const V& v, nlohmann::json& out, FieldWriter&) {
    out = nlohmann::json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
  }
  static void Load(V& v, const nlohmann::json& in, FieldReader& r) {
    if (!in.is_array() || in.size() != N) return r.WrongType("a list of " + std::to_string(N) + " numbers", in);
    for (int i = 0; i < N; ++i)
      if (!in[i].is_number()) return r.WrongType("a list of " + std::to_string(N) + " numbers", in);
    for (int i = 0; i < N; ++i) v[i] = in[i].get<float>();
  }
};
template <>
struct FieldTraits<Vector2> : VectorLikeTraits<2, Vector2> {};
template <>
struct FieldTraits<Vector3> : VectorLikeTraits<3, Vector3> {};
template <>
struct FieldTraits<Vector4> : VectorLikeTraits<4, Vector4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> : ValueFieldTraits<Quaternion> {
  static void Save(const Quaternion& q, nlohmann::json& out, FieldWriter& w) {
    FieldTraits<Vector3>::Save(math::EulerAngles(q), out, w);
  }
  static void Load(Quaternion& q, const nlohmann::json& in, FieldReader& r) {
    Vector3 e(0);
    bool ok = in.is_array() && in.size() == 3;
    if (!ok) return r.WrongType("a list of 3 angles", in);
    FieldTraits<Vector3>::Load(e, in, r);
    q = math::Euler(e);
  }
};

// Colours: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> : ValueFieldTraits<Color> {
  static void Save(const Color& c, nlohmann::json& out, FieldWriter&) { out = {c.r, c.g, c.b, c.a}; }
  static void Load(Color& c, const nlohmann::json& in, FieldReader& r);
};

// Layer masks: a list of layer names (or a number, the raw bits).
struct LayerMask {
  uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};
template <>
struct FieldTraits<LayerMask> : ValueFieldTraits<LayerMask> {
  static void Save(const LayerMask& m, nlohmann::json& out, FieldWriter& w);
  static void Load(LayerMask& m, const nlohmann::json& in, FieldReader& r);
};

// Enums with names: declare next to the enum with
//   ENGINE_ENUM_NAMES(Scenes, "SplashScreen", "MainMenu", ...)   // values 0, 1, ...
#define ENGINE_ENUM_NAMES(E, ...)                                   \
  inline std::span<const char* const> EngineEnumNames(E) {          \
    static const char* const names[] = {__VA_ARGS__};               \
    return names;                                                   \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EngineEnumNames(e); };

template <class E>
std::string EnumName(E e) {
  if constexpr (NamedEnum<E>) {
    auto names = EngineEnumNames(E{});
    auto i = static_cast<size_t>(e);
    if (i < names.size()) return names[i];
  }
  return std::to_string(static_cast<long long>(e));
}

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : ValueFieldTraits<E> {
  static void Save(const E& v, nlohmann::json& out, FieldWriter&) {
    if constexpr (NamedEnum<E>) {
      out = EnumName(v);
    } else {
      out = static_cast<long long>(v);
    }
  }
  static void Load(E& v, const nlohmann::json& in, FieldReader& r) {
    if (in.is_number_integer()) {
      v = static_cast<E>(in.get<long long>());
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (in.is_string()) {
        auto names = EngineEnumNames(E{});
        for (size_t i = 0; i < names.size(); ++i)
          if (in.get<std::string>() == names[i]) {
            v = static_cast<E>(i);
            return;
          }
        return r.Problem("unknown value \"" + in.get<std::string>() + "\"");
      }
    }
    r.WrongType("a value name or number", in);
  }
};

// Lists.
template <class T>
struct FieldTraits<std::vector<T>> {
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CopyMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], map);
  }
  static void Save(const std::vector<T>& v, nlohmann::json& out, FieldWriter& w) {
    out = nlohmann::json::array();
    for (const T& item : v) {
      nlohmann::json j;
      FieldTraits<T>::Save(item, j, w);
      out.push_back(std::move(j));
    }
  }
  static void Load(std::vector<T>& v, const nlohmann::json& in, FieldReader& r) {
    if (!in.is_array()) return r.WrongType("a list", in);
    v.clear();
    v.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      FieldReader::Scope scope(r, std::string("[").append(std::to_string(i)).append("]"));
      FieldTraits<T>::Load(v[i], in[i], r);
    }
  }
};

// A component reference written as an object's path means that object's first component of the type.
template <class T>
T* ComponentOn(Object* target) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object->template GetComponent<T>();
  }
  (void)target;
  return nullptr;
}

// References to objects and components: by path in content files; remapped into template copies.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyMap& map) { dst = Ref<T>::FromId(map.Map(src.Id())); }
  static void Save(const Ref<T>& v, nlohmann::json& out, FieldWriter& w) { out = w.ReferenceTo(Object::Resolve(v.Id())); }
  static void Load(Ref<T>& v, const nlohmann::json& in, FieldReader& r) {
    if (in.is_null()) {
      v = nullptr;
      return;
    }
    Object* target = r.ResolveReference(in);
    if (!target) return;
    T* typed = dynamic_cast<T*>(target);
    if (!typed) typed = ComponentOn<T>(target);
    if (!typed) return r.Problem("reference " + in.dump() + " is not a " + std::string(T::kTypeName));
    v = typed;
  }
};

// Nested records: every described field in turn.
template <class T>
concept DescribedRecord = requires { T::kTypeName; } && !std::is_base_of_v<Object, T>;

template <DescribedRecord T>
struct FieldTraits<T> {
  static void Copy(const T& src, T& dst, const CopyMap& map) { TypeOf<T>().CopyFields(&src, &dst, map); }
  static void Save(const T& v, nlohmann::json& out, FieldWriter& w) { SaveFields(TypeOf<T>(), &v, out, w); }
  static void Load(T& v, const nlohmann::json& in, FieldReader& r) { LoadFields(TypeOf<T>(), &v, in, r); }
};

}  // namespace engine
