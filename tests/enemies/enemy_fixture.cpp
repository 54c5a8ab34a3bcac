/*
 * Builds enemies for the tests in code instead of loading them from game content. MakeEnemy
 * assembles an inactive object whose animator gets its graph from EnemyGraph and whose
 * CountingEnemy is wired to that animator and to a FieldOfView. Once the caller activates it, each
 * Patrol or Attack pass is written to passes before the base class acts, so tests can check both
 * order and timing.
 */
#include "tests/enemies/enemy_fixture.h"

#include <cstdio>

#include "enemies/ai_attack_behaviour.h"
#include "enemies/enemy_names.h"
#include "platform/anim/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/register.h"
#include "platform/time/clock.h"

namespace enemies_test {

void CountingEnemy::Note(const char* state) {
  char at[32];
  std::snprintf(at, sizeof at, "@%.2f", engine::Time::Now());
  passes.push_back(std::string(state) + at);
}
void CountingEnemy::Patrol() {
  Note("Patrol");
  BaseBehaviour::Patrol();
}
void CountingEnemy::Attack() {
  Note("Attack");
  BaseBehaviour::Attack();
}
ENGINE_REGISTER(CountingEnemy);

std::shared_ptr<engine::AnimGraph> EnemyGraph(bool attackBehaviours) {
  auto graph = std::make_shared<engine::AnimGraph>();
  graph->name = "Enemy";
  using P = engine::AnimParameterType;
  graph->parameters = {{game::kAttackEnter, P::Bool, 0}, {game::kAttackExit, P::Bool, 0}, {game::kAttackNumber, P::Int, 0}};
  engine::AnimLayer base;
  base.name = "Base Layer";
  base.entry = "Idle";
  for (const char* name : {"Idle", "Walk", "Dead", "Special", "Hit", "Attack1", "Attack2", "Attack3"}) {
    engine::AnimState state;
    state.name = name;
    state.loop = true;
    // The factory makes a new behaviour on each call, so no instance is shared through the graph.
    if (attackBehaviours && std::string(name).starts_with("Attack"))
      state.behaviours.push_back({"AIAttackBehaviour", [] { return std::make_unique<game::AIAttackBehaviour>(); }});
    base.states.push_back(state);
  }
  graph->layers.push_back(base);
  return graph;
}

CountingEnemy* MakeEnemy(engine::World& world, const std::string& name) {
  engine::GameObject* o = world.CreateObject(name);
  // Deactivated before the components go on, so the behaviour loop cannot start with half its
  // fields set.
  o->SetActive(false);
  o->SetLayer(kEnemyLayer);
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.3f);
  // Half the height of 1.8, which puts the capsule's bottom at the object's origin.
  capsule->SetCenter({0, 0.9f, 0});
  auto* animator = o->AddComponent<engine::Animator>();
  animator->SetGraph(EnemyGraph());
  auto* view = o->AddComponent<game::FieldOfView>();
  view->viewAngle = 120;
  view->targetMask.value = 1u << kPlayerLayer;
  auto* enemy = o->AddComponent<CountingEnemy>();
  enemy->View = view;
  enemy->Anim = animator;
  enemy->DetectionRange = 15;
  enemy->AttackRange = 4;
  enemy->UpdateDelay = 0.25f;
  enemy->EnemyLayerMask.value = 1u << kPlayerLayer;
  enemy->EnemyLayer = kPlayerLayer;
  enemy->useAnimation = true;  // no ragdoll
  enemy->Health = 100;
  return enemy;
}

}  // namespace enemies_test
