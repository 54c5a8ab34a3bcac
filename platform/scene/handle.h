#pragma once
// Handles that cannot dangle. Every scene object and component is an engine::Object with an
// ObjectId: a slot index and a generation. Ref<T> stores the id, not a pointer, so a reference
// to something destroyed simply reads as absent: `if (!enemy)` is how "the target is gone" reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is null
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectId Id() const { return id_; }

  // The live object behind an id, or null once it is destroyed.
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();

 private:
  ObjectId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // A handle made from an id; the target's type is checked on every read.
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  T* Get() const {
    Object* target = Object::Resolve(id_);
    // A type nothing derives from (a scene object) is told by its type alone, without the walk
    // through the bases a cast makes.
    if constexpr (std::is_final_v<T>) {
      return target && typeid(*target) == typeid(T) ? static_cast<T*>(target) : nullptr;
    } else {
      return dynamic_cast<T*>(target);
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  // True when the handle was never set (not merely when its target is gone).
  bool IsNull() const { return !id_; }
  void Reset() { id_ = {}; }

  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
  }
};
