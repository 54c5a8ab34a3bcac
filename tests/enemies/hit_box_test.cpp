#include <string>
#include <vector>

#include "enemies/ai_attack_behaviour.h"
#include "enemies/ai_hit_box_damage.h"
#include "enemies/base_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/scene/register.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemies_test {

// Takes the damage message and keeps the amounts.
class Wounds : public engine::Component {
  ENGINE_TYPE(Wounds, engine::Component)
 public:
  std::vector<float> taken;
  void RecieveDamage(float amount) { taken.push_back(amount); }
  static void Describe(engine::TypeBuilder<Wounds>& t) { t.Operation("RecieveDamage", &Wounds::RecieveDamage); }
};
ENGINE_REGISTER(Wounds);

// Counts the raises of a special hit box's event.
class EventCounter : public engine::Component {
  ENGINE_TYPE(EventCounter, engine::Component)
 public:
  int count = 0;
  void Count() { ++count; }
  static void Describe(engine::TypeBuilder<EventCounter>& t) { t.Operation("Count", &EventCounter::Count); }
};
ENGINE_REGISTER(EventCounter);

namespace {

using game::AnimationNameAttack;
using game::ColliderType;

// An enemy with a right hand and a sword, and an attack table of three rows: the first attack
// swings the sword, the second punches, the third kicks with a leg that has no hit box.
class HitBoxTest : public EnemyRig {
 protected:
  HitBoxTest() {
    enemy = MakeEnemy(world, "Brute");
    hand = AddHitBox("Right Hand", ColliderType::RightHand);
    sword = AddHitBox("Sword", ColliderType::Sword);
    enemy->BaseAttackAnimationOverrideController = {{AnimationNameAttack::Attack1, ColliderType::Sword, 40},
                                                    {AnimationNameAttack::Attack2, ColliderType::RightHand, 25},
                                                    {AnimationNameAttack::Attack3, ColliderType::LeftKick, 10}};
    enemy->UpdateDelay = 100;  // its loop stays out of the way
    enemy->gameObject().SetActive(true);
  }
  game::AIHitBoxDamage* AddHitBox(const std::string& name, ColliderType type) {
    engine::GameObject* part = world.CreateObject(name, &enemy->gameObject());
    part->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* hitBox = part->AddComponent<game::AIHitBoxDamage>();
    hitBox->Type = type;
    return hitBox;
  }
  // An attack state's behaviour, made as the animator makes it, entered in state `name`.
  std::unique_ptr<game::AIAttackBehaviour> Enter(const std::string& name) {
    auto attack = std::make_unique<game::AIAttackBehaviour>();
    attack->OnCreated(*enemy->Anim);
    engine::AnimStateInfo info;
    info.name = name;
    attack->OnStateEnter(*enemy->Anim, info, 0);
    return attack;
  }
  static bool Open(game::AIHitBoxDamage* hitBox) { return hitBox->GetComponent<engine::Collider>()->Enabled(); }

  CountingEnemy* enemy = nullptr;
  game::AIHitBoxDamage* hand = nullptr;
  game::AIHitBoxDamage* sword = nullptr;
};

TEST_F(HitBoxTest, AnAttackStateOpensTheHitBoxOfItsRowAndClosesItOnExit) {
  ASSERT_EQ(enemy->HitBoxDamageCache.size(), 2u);
  EXPECT_FALSE(Open(hand));
  EXPECT_FALSE(Open(sword));
  struct Row {
    const char* state;
    game::AIHitBoxDamage* opened;
    float damage;
  } rows[] = {
      {"Attack1", sword, 40},
      {"Attack2", hand, 25},
      {"Attack3", hand, 10},     // no left kick: the first hit box
      {"Somersault", sword, 40},  // no row of that name: the first row
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    log.Clear();
    auto attack = Enter(row.state);
    EXPECT_TRUE(Open(row.opened));
    EXPECT_TRUE(row.opened->Attack);
    EXPECT_EQ(row.opened->DamageAmount, row.damage);
    EXPECT_EQ(row.opened->layerMask.value, 1u << kPlayerLayer);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Brute", row.opened->gameObject().Name()}));
    attack->OnStateExit(*enemy->Anim, {}, 0);
    EXPECT_FALSE(Open(row.opened));
    EXPECT_FALSE(row.opened->Attack);
  }
}

TEST_F(HitBoxTest, AnOpeningCountsOneOpponentContact) {
  engine::Collider& wall = *Box("Wall", {0, 0, 5}, {1, 1, 1}, kWallLayer);
  engine::Collider& first = *Box("First", {0, 0, 1}, {1, 1, 1}, kPlayerLayer);
  engine::Collider& second = *Box("Second", {1, 0, 1}, {1, 1, 1}, kPlayerLayer);
  auto* wallWounds = wall.gameObject().AddComponent<Wounds>();
  auto* firstWounds = first.gameObject().AddComponent<Wounds>();
  auto* secondWounds = second.gameObject().AddComponent<Wounds>();
  auto attack = Enter("Attack1");
  log.Clear();
  sword->OnTriggerEnter(wall);  // not an opponent: the opening stays
  EXPECT_TRUE(sword->Attack);
  sword->OnTriggerEnter(first);
  sword->OnTriggerEnter(second);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Damage40"});
  EXPECT_EQ(firstWounds->taken, std::vector<float>{40}) << "the blow lands on the first opponent";
  EXPECT_TRUE(secondWounds->taken.empty());
  EXPECT_TRUE(wallWounds->taken.empty());

  // The next opening counts again.
  attack->OnStateExit(*enemy->Anim, {}, 0);
  attack->OnStateEnter(*enemy->Anim, {}, 0);
  sword->OnTriggerEnter(second);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Damage40", "Brute", "Damage40"}));
}

TEST_F(HitBoxTest, ASpecialHitBoxRaisesItsEventOncePerOpeningAndReportsNoDamage) {
  auto* counter = world.CreateObject("Burn")->AddComponent<EventCounter>();
  sword->IsSpecial = true;
  sword->TriggerEnter.Add(&counter->gameObject(), "Count");
  engine::Collider& player = *Box("Player", {0, 0, 1}, {1, 1, 1}, kPlayerLayer);
  auto* wounds = player.gameObject().AddComponent<Wounds>();
  auto attack = Enter("Attack1");
  sword->OnTriggerEnter(player);
  sword->OnTriggerEnter(player);
  EXPECT_EQ(counter->count, 1);
  EXPECT_FALSE(log.Contains("Damage40"));
  EXPECT_TRUE(wounds->taken.empty());
}

}  // namespace
}  // namespace enemies_test
