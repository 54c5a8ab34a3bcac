#pragma once
// A walking enemy for the tests: its graph with the states and parameters its behaviour uses, a
// field of view on the player's layer, and a counting subclass that writes down each pass of
// its behaviour loop with the time it ran.
#include <memory>
#include <string>
#include <vector>

#include "enemies/base_behaviour.h"
#include "platform/anim/anim_graph.h"
#include "tests/enemies/enemy_rig.h"

namespace enemies_test {

class CountingEnemy : public game::BaseBehaviour {
  ENGINE_TYPE(CountingEnemy, game::BaseBehaviour)
 public:
  std::vector<std::string> passes;  // "Patrol@0.40"
  void Patrol() override;
  void Attack() override;
  static void Describe(engine::TypeBuilder<CountingEnemy>&) {}

 private:
  void Note(const char* state);
};

// States "Idle", "Walk", "Dead", "Special", "Hit", "Attack1" to "Attack3"; bools "AttackEnter"
// and "AttackExit", int "AttackNumber". Attack states carry an AIAttackBehaviour when asked.
std::shared_ptr<engine::AnimGraph> EnemyGraph(bool attackBehaviours = false);

// An inactive enemy at the origin facing +z: the caller sets its fields and activates it, which
// runs the first pass of its loop at once.
CountingEnemy* MakeEnemy(engine::World& world, const std::string& name = "Enemy");

}  // namespace enemies_test
