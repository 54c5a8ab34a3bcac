/*
 * Drives one enemy at a time through its behaviour loop and checks the state, animator, timing and
 * health that result. Each test gets an inactive enemy from `MakeEnemy`, sets its fields and then
 * activates it, and that activation runs the first pass at once. After that the simulated clock
 * moves only through `Run` and `Frames`, so pass times repeat exactly. `CountingEnemy` writes down
 * its patrol and attack passes in `passes`; passes in other states show only through
 * `AttackState`. The game manager is shared between tests, so the fixture resets it on both sides
 * of each one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "enemies/ai_hit_box_damage.h"
#include "enemies/base_behaviour.h"
#include "enemies/enemy_names.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/ui/image.h"
#include "player/handler.h"
#include "player/player_messages.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemies_test {
namespace {

using game::State;

class BehaviourTest : public EnemyRig {
 protected:
  BehaviourTest() {
    // A fixed seed makes the random attack numbers and pauses the same in every run, so the checks
    // on them cannot pass once and fail the next time.
    engine::Random::Seed(7);
    game::GameManager::ResetForTesting();
    game::GameManager::Instance().CurrentLevel = 1;
  }
  // The level set in the constructor lives in a shared instance; without this reset it would carry
  // over into whichever test runs next.
  ~BehaviourTest() override { game::GameManager::ResetForTesting(); }

  // The enemy's state after the first pass of its loop, begun in `from`, with the field of view
  // already holding `target` (or nothing).
  State AfterOnePass(State from, engine::GameObject* target) {
    CountingEnemy* enemy = MakeEnemy(world);
    // State and target must be in place before activation, because the first pass runs inside
    // `SetActive`. Set afterwards, they would miss the pass being measured.
    enemy->AttackState = from;
    enemy->View->Target = target;
    enemy->gameObject().SetActive(true);
    // Read before the enemy is destroyed. The frame that follows lets the destruction take effect,
    // so the next row starts without the old enemy in the world.
    const State after = enemy->AttackState;
    world.Destroy(&enemy->gameObject());
    Frames(1);
    return after;
  }
  engine::Animator& AnimOf(CountingEnemy* enemy) { return *enemy->Anim; }
};

TEST_F(BehaviourTest, EachPassMovesTheStateMachineAsItsTargetAndDistanceSay) {
  engine::GameObject* player = Player("Player", {0, 0, 0});
  engine::GameObject* swappedOut = Player("Swapped out form", {0, 0, 2});
  swappedOut->SetActive(false);
  // The car is long: its near end is in reach while its centre is not.
  engine::GameObject* car = &Box("Car", {0, 0, 5.5f}, {2, 0.9f, 4.2f}, kPlayerLayer)->gameObject();
  // The range is 4 and both comparisons are strict: a chase turns to attack below 4 (3.9 does, 4
  // does not), and an attack falls back to chasing above 4 (4.1 does, 4 does not). At exactly 4
  // either state is kept, so an enemy on the edge does not flip between them.
  struct Row {
    const char* name;
    State from;
    float distance;  // from the enemy to the near face of the target straight ahead; < 0: no target
    bool inactive;
    State to;
    bool car = false;
  } rows[] = {
      {"idle goes rampaging", State::Idle, -1, false, State::Rampage},
      {"rampage goes patrolling", State::Rampage, -1, false, State::Patrol},
      {"patrol without a target keeps patrolling", State::Patrol, -1, false, State::Patrol},
      {"patrol that sees a target chases", State::Patrol, 10, false, State::Chase},
      {"chase that lost its target patrols", State::Chase, -1, false, State::Patrol},
      {"chase of a far target goes on", State::Chase, 10, false, State::Chase},
      {"chase at exactly the attack range goes on", State::Chase, 4, false, State::Chase},
      {"chase below the attack range attacks", State::Chase, 3.9f, false, State::Attack},
      {"attack at exactly the attack range goes on", State::Attack, 4, false, State::Attack},
      {"attack of a target that stepped away chases", State::Attack, 4.1f, false, State::Chase},
      {"attack without a target chases", State::Attack, -1, false, State::Chase},
      {"attack of a swapped-out form chases", State::Attack, 2, true, State::Chase},
      {"dead stays dead", State::Dead, 2, false, State::Dead},
      {"chase of a car whose end is in reach attacks", State::Chase, 3.4f, false, State::Attack, true},
      {"attack of a car whose end is in reach goes on", State::Attack, 3.4f, false, State::Attack, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject* target = nullptr;
    // `inactive` and `car` are tested before `distance`, so in those rows the distance places
    // nothing. The car stands still: centre at z 5.5, length 4.2, hence a near face at 5.5 - 2.1 =
    // 3.4, inside the range while the centre is outside it.
    if (row.inactive) {
      target = swappedOut;
    } else if (row.car) {
      target = car;
    } else if (row.distance >= 0) {
      target = player;
      // Half the box's depth is added so that its front face lies at `distance`: for 4 the centre
      // goes to 4.25 and the face to 4.
      player->transform().SetPosition({0, 0, row.distance + 0.25f});  // the player's box is 0.5 deep
    }
    EXPECT_EQ(AfterOnePass(row.from, target), row.to);
  }
}

TEST_F(BehaviourTest, TheRedirectTableSendsASwitchedOffStateToTheNextRow) {
  using Table = std::vector<game::UsingState>;
  // `redirected` is the expected return value of `ChangeState`: true when the requested state was
  // switched off, even if no later row could take over and the state stayed as it was.
  struct Row {
    const char* name;
    Table table;
    State requested, expected;
    bool redirected;
  } rows[] = {
      {"empty table", {}, State::Rampage, State::Rampage, false},
      {"rampage off, chase on", {{State::Rampage, State::Idle, false}, {State::Chase, State::Idle, true}},
       State::Rampage, State::Chase, true},
      {"a used state is kept", {{State::Rampage, State::Idle, true}, {State::Chase, State::Idle, true}},
       State::Rampage, State::Rampage, false},
      {"redirects chain", {{State::Rampage, State::Idle, false}, {State::Patrol, State::Idle, false},
                           {State::Chase, State::Idle, true}},
       State::Rampage, State::Chase, true},
      {"a last row switched off leaves the state", {{State::Rampage, State::Idle, false}}, State::Rampage,
       State::Idle, true},
  };
  CountingEnemy* enemy = MakeEnemy(world);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One enemy serves all rows, so the state goes back to Idle each time. The last row depends on
    // it: its expected Idle is this value, left untouched.
    enemy->AttackState = State::Idle;
    enemy->StateConditions = row.table;
    EXPECT_EQ(enemy->ChangeState(row.requested), row.redirected);
    EXPECT_EQ(enemy->AttackState, row.expected);
  }

  // The idle enemy of such a table goes straight from idling to chasing.
  EXPECT_EQ(AfterOnePass(State::Idle, nullptr), State::Rampage);
  CountingEnemy* redirected = MakeEnemy(world, "Redirected");
  // Same start as the enemy above, which ends in Rampage. Here Rampage is switched off, so the
  // request made by the first pass lands on the next row, Chase.
  redirected->StateConditions = {{State::Rampage, State::Idle, false}, {State::Chase, State::Idle, true}};
  redirected->gameObject().SetActive(true);
  EXPECT_EQ(redirected->AttackState, State::Chase);
}

TEST_F(BehaviourTest, TheLoopTicksEveryUpdateDelayAndPausesOneToAttackDelayAfterAnAttack) {
  CountingEnemy* patroller = MakeEnemy(world, "Patroller");
  patroller->gameObject().SetActive(true);
  EXPECT_TRUE(AnimOf(patroller).GetCurrentStateInfo(0).IsName("Idle"));
  Run(1.1f);
  // Activation at 0.00 turns Idle into Rampage and the pass at 0.25 turns Rampage into Patrol;
  // neither is noted. Patrol itself first runs at 0.50, then every 0.25 s.
  EXPECT_EQ(patroller->passes, (std::vector<std::string>{"Patrol@0.50", "Patrol@0.75", "Patrol@1.00"}));
  EXPECT_TRUE(AnimOf(patroller).GetCurrentStateInfo(0).IsName("Walk"));

  Player("Player", {0, 0, 2});
  CountingEnemy* attacker = MakeEnemy(world, "Attacker");
  // Starting in Attack without a target makes the enemy lose a pass to chasing, and the field of
  // view has to find the player by itself before attacks can follow.
  attacker->AttackState = State::Attack;
  attacker->View->Target = nullptr;
  attacker->gameObject().SetActive(true);  // its first pass finds no target yet and chases
  Run(30);
  std::vector<double> times;
  std::vector<int> numbers;
  for (const std::string& pass : attacker->passes) times.push_back(std::stod(pass.substr(pass.find('@') + 1)));
  // With pauses of at most about 3 s, 30 s leave room for ten passes. The assertion also keeps the
  // loop below from checking too few gaps, or none.
  ASSERT_GE(times.size(), 10u);
  // Starts at 2 to leave out the first gap, which may contain the detour through chasing instead
  // of a plain pause after an attack.
  for (size_t i = 2; i < times.size(); ++i) {
    SCOPED_TRACE(attacker->passes[i]);
    // The slack of 0.016 is about one clock step, 1/64 s = 0.0156, since a pass can run only on a
    // frame.
    EXPECT_GE(times[i] - times[i - 1], 1 - 0.016);
    EXPECT_LE(times[i] - times[i - 1], 3 + 0.016);
  }
  EXPECT_EQ(attacker->AttackState, State::Attack);
}

TEST_F(BehaviourTest, EachAttackPassPicksAttackNumberOneOrTwoAndTheAnimatorIsResetASecondLater) {
  engine::GameObject* player = Player("Player", {0, 0, 2});
  CountingEnemy* enemy = MakeEnemy(world);
  enemy->AttackState = State::Attack;
  enemy->View->Target = player;
  enemy->gameObject().SetActive(true);
  std::vector<int> seen;
  for (int i = 0; i < 20; ++i) {
    // Called directly, with no time passing between calls, so twenty picks are made before any
    // reset of the animator can come due.
    enemy->StartAttack();
    seen.push_back(enemy->AttackNumber);
    EXPECT_EQ(AnimOf(enemy).GetInteger(game::kAttackNumber), enemy->AttackNumber);
    EXPECT_TRUE(AnimOf(enemy).GetBool(game::kAttackEnter));
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 2), seen.end());
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](int n) { return n != 1 && n != 2; }), 0);
  EXPECT_TRUE(enemy->IsInvoking(game::kResetAnimator));
  // Another attack pass within the next second would choose a new number and hide the reset.
  enemy->isStarted = false;  // no more attack passes
  Run(1.05f);
  EXPECT_EQ(enemy->AttackNumber, 0);
  EXPECT_FALSE(AnimOf(enemy).GetBool(game::kAttackEnter));
}

TEST_F(BehaviourTest, TheSpecialAttackComesAfterItsDelayAndOnlyOneLoopEverRuns) {
  engine::GameObject* player = Player("Player", {0, 0, 2});
  CountingEnemy* enemy = MakeEnemy(world);
  enemy->useSpecial = true;
  enemy->AttackDelay = 1;  // an attack pass every second
  enemy->AttackState = State::Attack;
  enemy->View->Target = player;
  enemy->gameObject().SetActive(true);
  // 1.9 s and then 0.2 s more bracket the start of the special attack between 1.9 and 2.1 s after
  // activation.
  Run(1.9f);
  EXPECT_FALSE(AnimOf(enemy).GetCurrentStateInfo(0).IsName("Special"));
  Run(0.2f);
  EXPECT_FALSE(enemy->isStarted);
  EXPECT_TRUE(AnimOf(enemy).GetCurrentStateInfo(0).IsName("Special"));

  // The fire throw ends before the paused loop resumes: that loop goes on, and no second starts.
  enemy->StopFireThrow();
  EXPECT_TRUE(enemy->isStarted);
  enemy->useSpecial = false;
  enemy->passes.clear();
  Run(4.0f);
  // One loop with a pause of 1 s makes about four passes in 4 s. A second loop beside it would
  // make about eight, hence the upper limit of five.
  EXPECT_GE(enemy->passes.size(), 3u);
  EXPECT_LE(enemy->passes.size(), 5u) << testing::PrintToString(enemy->passes);

  // A fire throw that ends after the loop has stopped starts it again.
  enemy->SpecialAttack();
  EXPECT_TRUE(enemy->LoopRunning()) << "paused until it next resumes";
  // Longer than the 1 s pause, so the waiting loop wakes, finds `isStarted` false and ends.
  Run(1.1f);
  EXPECT_FALSE(enemy->LoopRunning());
  enemy->passes.clear();
  enemy->StopFireThrow();
  EXPECT_TRUE(enemy->LoopRunning());
  // The clock has not moved since the restart: a new loop makes its first pass at once.
  EXPECT_EQ(enemy->passes.size(), 1u);
}

// A hit in the middle of a fire throw cuts it off: the fire's hit volume closes (an open one would
// stand in front of the enemy and catch the opponent's punches) and the loop goes on.
TEST_F(BehaviourTest, AHitDuringTheFireThrowEndsIt) {
  CountingEnemy* enemy = MakeEnemy(world);
  engine::BoxCollider* volume = Box("Fire Hit Box", {0, 1, 1.5f}, {1, 1, 2}, 0, true);
  volume->transform().SetParent(&enemy->transform());
  enemy->SpecialHitBox = volume->gameObject().AddComponent<game::AIHitBoxDamage>();
  enemy->Health = enemy->MaxHealth = 600;
  enemy->gameObject().SetActive(true);
  Frames(1);
  enemy->SpecialAttack();
  enemy->StartFireThrow();
  // The volume is checked open first; otherwise the checks after the hit would also pass if the
  // fire throw had never opened it.
  EXPECT_TRUE(volume->Enabled());
  EXPECT_TRUE(enemy->SpecialHitBox->Attack);
  enemy->RecieveDamage(50);
  EXPECT_FALSE(volume->Enabled());
  EXPECT_FALSE(enemy->SpecialHitBox->Attack);
  EXPECT_TRUE(enemy->LoopRunning());
}

// Away from the navigation mesh every sample fails: the agent is sent nowhere, and the patrol
// tries again at its next pass instead of waiting out another `wanderTimer`.
TEST_F(BehaviourTest, AFailedPatrolSampleSendsTheAgentNowhereAndTheNextPassTriesAgain) {
  // The floor covers x from 85 to 115, while the enemy at the origin looks for points with a
  // radius of 6, so no sample can reach it.
  Box("Floor far away", {100, -0.5f, 0}, {30, 1, 30}, 0);
  CountingEnemy* enemy = MakeEnemy(world);
  auto* agent = enemy->gameObject().AddComponent<engine::NavMeshAgent>();
  enemy->wanderRadius = 6;
  // Far longer than the 1.3 s this test runs: a destination found in that time comes from the
  // retry, not from a timer that ran out again.
  enemy->wanderTimer = 10;
  enemy->gameObject().SetActive(true);
  Run(1);
  EXPECT_EQ(enemy->AttackState, State::Patrol);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << testing::PrintToString(log.Texts());

  ASSERT_TRUE(agent->Warp({100, 0, 0}));
  // Passes come every 0.25 s, so 0.3 s contains the one at 1.25 s.
  Run(0.3f);  // one more pass
  EXPECT_TRUE(agent->HasPath() || agent->PathPending());
  EXPECT_LE(engine::math::Distance(agent->Destination(), {100, 0, 0}), 6 * 2 + 0.5f);
  EXPECT_LT(enemy->timer, 1) << "the timer starts again from the sent destination";
}

TEST_F(BehaviourTest, DamageLowersTheBarAndTheKillingHitReportsOneKill) {
  engine::GameObject* handlerObject = world.CreateObject("Handler");
  auto* handler = handlerObject->AddComponent<game::Handler>();
  handler->LevelKills = {5};
  engine::GameObject* bar = world.CreateObject("Health Bar");
  auto* fill = world.CreateObject("Fill", bar)->AddComponent<engine::Image>();
  CountingEnemy* enemy = MakeEnemy(world);
  enemy->FG = fill;
  enemy->gameObject().SetActive(true);
  EXPECT_EQ(enemy->MaxHealth, 100);
  EXPECT_EQ(fill->FillAmount(), 1);

  // Three different message names are sent in this test and each lowers the same health. The first
  // two take 30 each: 100 - 60 = 40, a fill of 0.4.
  enemy->gameObject().SendMessage(game::kRecieveDamage, 30.0f, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(AnimOf(enemy).GetCurrentStateInfo(0).IsName("Hit"));
  enemy->gameObject().SendMessage(game::kDamage, 30.0f);  // while "Hit" plays: health still drops
  Run(0.3f);
  EXPECT_FLOAT_EQ(enemy->Health, 40);
  EXPECT_NEAR(fill->FillAmount(), 0.4f, 1e-4f);
  EXPECT_EQ(handler->Kills, 0);

  // This blow takes 40 to -10 and kills. The next arrives in the same frame and must be ignored:
  // it would otherwise leave -60 and might count a second kill.
  enemy->gameObject().SendMessage(game::kApplyDamage, 50.0f);
  enemy->gameObject().SendMessage(game::kRecieveDamage, 50.0f);
  EXPECT_EQ(handler->Kills, 1);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(enemy->AttackState, State::Dead);
  // The whole bar is switched off, not just the fill that the enemy refers to through `FG`.
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_FALSE(enemy->View->Enabled());
  EXPECT_FALSE(enemy->GetComponent<engine::CapsuleCollider>()->Enabled());
  EXPECT_TRUE(AnimOf(enemy).GetCurrentStateInfo(0).IsName("Dead"));
  EXPECT_FLOAT_EQ(enemy->Health, -10) << "a hit after death changes nothing";

  // About 2 s after death the behaviour component is disabled, while its object stays active.
  Run(2.1f);
  EXPECT_FALSE(enemy->Enabled());
  EXPECT_TRUE(enemy->gameObject().ActiveSelf()) << "the body stays in the scene";
  EXPECT_EQ(handler->Kills, 1);
}

}  // namespace
}  // namespace enemies_test
