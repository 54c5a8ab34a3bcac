#pragma once
// The pools of the running world, by name, for game code:
//
//   GameObject* bullet = engine::Pools::Spawn("VBullet", *Bullet, muzzle.Position(), muzzle.Rotation());
//   engine::Pools::Despawn("VBullet", gameObject(), DestroyTime);
//
// A pool registers under its PoolName when it wakes and leaves when it is destroyed.
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

class GameObject;
class ObjectPool;

class Pools {
 public:
  // The pool of that name, or null.
  static ObjectPool* Find(std::string_view name);
  // Null, with an error naming the pool, when there is no such pool.
  static GameObject* Spawn(std::string_view pool, const GameObject& templ, Vector3 position, Quaternion rotation,
                           GameObject* parent = nullptr);
  // Returns the object to the named pool; an object that pool did not make (or with no such
  // pool) is destroyed after the same delay, with a warning.
  static void Despawn(std::string_view pool, GameObject& object, float delay = 0);
  // The same, to whichever pool made the object.
  static void Despawn(GameObject& object, float delay = 0);
  static bool IsSpawned(const GameObject& object);
  // The pool that made the object, or null.
  static ObjectPool* OwnerOf(const GameObject& object);

  // Used by ObjectPool.
  static void Register(ObjectPool& pool);
  static void Unregister(ObjectPool& pool);
};

}  // namespace engine
