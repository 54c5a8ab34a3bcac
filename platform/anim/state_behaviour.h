#pragma once
// State behaviours: code attached to a state of an animation graph, told when an animator enters
// the state, on each step while it plays, and when it leaves it. Each animator that plays the
// graph gets its own instances, made once when the graph is bound and kept for its life.
//
//   class AIAttackBehaviour : public engine::StateBehaviour {
//     ENGINE_RECORD(AIAttackBehaviour)   // its name, for the field list
//     float DamageAmount = 20;
//     void OnStateEnter(engine::Animator& a, const engine::AnimStateInfo& s, int layer) override;
//     static void Describe(engine::TypeBuilder<AIAttackBehaviour>& t) {
//       t.Field("DamageAmount", &AIAttackBehaviour::DamageAmount);
//     }
//   };
//   ENGINE_STATE_BEHAVIOUR(AIAttackBehaviour)   // in its .cpp: graph files name it by type
//
// In a graph file: "behaviours": [{"type": "AIAttackBehaviour", "fields": {"DamageAmount": 30}}].
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/register.h"

namespace engine {

class Animator;

struct AnimStateInfo {
  std::string name;  // empty when the layer plays nothing
  int layer = 0;
  float normalizedTime = 0;
  float length = 0;  // seconds
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  // Once, when an animator binds the graph (its object and components exist).
  virtual void OnCreated(Animator& /*animator*/) {}
  virtual void OnStateEnter(Animator& /*animator*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
};

// Makes a behaviour of a registered type, its fields set from a graph file's "fields".
// Problems (unknown type, bad fields) go to `problem`.
using StateBehaviourFactory =
    std::function<std::unique_ptr<StateBehaviour>(const nlohmann::json& fields, const std::function<void(std::string)>& problem)>;

class StateBehaviours {
 public:
  static bool Register(std::string type, StateBehaviourFactory factory);
  static const StateBehaviourFactory* Find(std::string_view type);

  template <class T>
  static bool Register(std::string type);
};

namespace anim_detail {
void LoadBehaviourFields(const TypeInfo& type, void* behaviour, const nlohmann::json& fields,
                         const std::function<void(std::string)>& problem);
}

template <class T>
bool StateBehaviours::Register(std::string type) {
  return Register(std::move(type), [](const nlohmann::json& fields, const std::function<void(std::string)>& problem) {
    auto behaviour = std::make_unique<T>();
    if constexpr (detail::HasDescribe<T> && requires { T::kTypeName; }) {
      anim_detail::LoadBehaviourFields(TypeOf<T>(), behaviour.get(), fields, problem);
    }
    return std::unique_ptr<StateBehaviour>(std::move(behaviour));
  });
}

}  // namespace engine

#define ENGINE_STATE_BEHAVIOUR(T)                                                                  \
  ENGINE_REGISTRATION_NAMED(behaviour_##T) { ::engine::StateBehaviours::Register<T>(#T); } \
  static_assert(true)
