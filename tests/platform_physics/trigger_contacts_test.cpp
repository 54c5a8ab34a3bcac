// Trigger contacts: once per entry, to both sides, never from disabled volumes or inactive objects.
#include "physics_fixture.h"
#include "platform/scene/layers.h"

namespace shiftbot_test {
namespace {

using Strings = std::vector<std::string>;

// Contacts from all listeners land in one shared log, and each TakeContacts call hands over only
// what came since the call before. The lists are compared whole, so the order of the lines is
// checked along with their number.
class TriggerContactsTest : public PhysicsTest {
 protected:
  // A kinematic ball with a listener, moved by code.
  engine::GameObject* Ball(Vector3 position) {
    engine::GameObject* ball = Object("Ball", position);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // Kinematic, so neither gravity nor a push moves the ball between the positions a test gives
    // it.
    Body(ball, true);
    Listen(ball);
    return ball;
  }
};

TEST_F(TriggerContactsTest, AnEntryIsReportedOnceAndNotAgainWhileOverlapping) {
  Listen(&Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject());
  engine::GameObject* ball = Ball({-5, 0, 0});
  Steps(3);
  EXPECT_TRUE(TakeContacts().empty());

  // The zone spans -1 to 1 and the ball has radius 0.5, so its edge reaches -1.2 + 0.5 = -0.7,
  // past the face at -1.
  ball->transform().SetPosition({-1.2f, 0, 0});  // just touching the zone's face
  Steps(1);
  EXPECT_EQ(TakeContacts(), (Strings{"Zone enter Ball", "Ball enter Zone"}));
  // Rounding in the repeated 0.1 may add or drop the last position near 1.0; the ball overlaps the
  // zone at each of them, so the result doesn't depend on it.
  for (float x = -1.0f; x <= 1.0f; x += 0.1f) {
    ball->transform().SetPosition({x, 0, 0});
    Steps(1);
  }
  EXPECT_TRUE(TakeContacts().empty()) << "still inside: no second entry";

  ball->transform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(TakeContacts(), (Strings{"Zone exit Ball", "Ball exit Zone"}));
  ball->transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(TakeContacts(), (Strings{"Zone enter Ball", "Ball enter Zone"})) << "a new entry";
}

TEST_F(TriggerContactsTest, TheTriggersObjectTheObjectCarryingItsBodyAndTheOtherSideAreTold) {
  // A robot with its own capsule and a hit box on a child; the hit box overlaps the capsule,
  // which never counts.
  engine::GameObject* robot = Object("Robot");
  auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  Body(robot, true);
  Listen(robot);
  engine::GameObject* hand = Object("Hand", {0.4f, 1, 0.4f}, robot);
  auto* hitBox = hand->AddComponent<engine::BoxCollider>();
  hitBox->SetTrigger(true);
  hitBox->SetSize({0.6f, 0.6f, 0.6f});
  Listen(hand);
  engine::GameObject* enemy = Object("Enemy", {5, 0, 0});
  enemy->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
  Listen(enemy);
  Steps(2);
  EXPECT_TRUE(TakeContacts().empty());

  // The hit box spans x 0.1 to 0.7, so the enemy meets it from the +x side. Robot hears of the
  // entry because its body carries Hand's volume, while Enemy is told of the trigger itself, Hand,
  // and not of Robot.
  enemy->transform().SetPosition({1.2f, 0, 0.4f});
  Steps(1);
  EXPECT_EQ(TakeContacts(), (Strings{"Hand enter Enemy", "Robot enter Enemy", "Enemy enter Hand"}));
}

TEST_F(TriggerContactsTest, DisabledVolumesAndInactiveObjectsNeitherSendNorReceive) {
  auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Listen(&zone->gameObject());
  engine::GameObject* ball = Ball({0, 0, 0});
  auto* ballVolume = ball->GetComponent<engine::SphereCollider>();
  const Strings entry = {"Zone enter Ball", "Ball enter Zone"};

  struct Step {
    const char* what;
    std::function<void()> act;
    Strings expected;
  };
  // The rows run in order on the same objects, each starting from the state the last one left, so
  // they can't be reordered or run alone. Disabling a volume ends an overlap without an exit, yet
  // enabling it again counts as a fresh entry.
  const Step steps[] = {
      {"first overlap", [] {}, entry},
      {"the ball's volume disabled: no exit", [&] { ballVolume->SetEnabled(false); }, {}},
      {"enabled again while overlapping: an entry", [&] { ballVolume->SetEnabled(true); }, entry},
      {"the zone's object deactivated", [&] { zone->gameObject().SetActive(false); }, {}},
      {"the ball moves out and back while the zone is away",
       [&] { ball->transform().SetPosition({0.5f, 0, 0}); }, {}},
      {"the zone's object activated: an entry", [&] { zone->gameObject().SetActive(true); }, entry},
      {"a listener disabled hears nothing; the other side still does",
       [&] {
         // Only the listener is off here, not the volume: the exit still takes place and Zone's
         // line proves it.
         ball->GetComponent<ContactLog>()->SetEnabled(false);
         ball->transform().SetPosition({5, 0, 0});
       },
       {"Zone exit Ball"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Steps(1);
    EXPECT_EQ(TakeContacts(), s.expected);
  }
}

TEST_F(TriggerContactsTest, AKinematicBodyMovedByCodeCarriesItsTriggerWithIt) {
  engine::GameObject* mover = Object("Mover");
  Body(mover, true);
  Listen(mover);
  engine::GameObject* sensor = Object("Sensor", {0, 1, 0}, mover);
  auto* sensorBox = sensor->AddComponent<engine::BoxCollider>();
  sensorBox->SetTrigger(true);
  Listen(sensor);
  Listen(&Box("Post", {5, 1, 0}, {0.5f, 2, 0.5f})->gameObject());
  Steps(2);
  EXPECT_TRUE(TakeContacts().empty());

  // Mover has no volume of its own, only the child's 1-wide box. The post starts at x 4.75: at i =
  // 8 the box reaches 4.5, at i = 9 it reaches 5.0 and enters, and at i = 10 it is still inside,
  // so one entry is expected.
  for (int i = 1; i <= 10; ++i) {
    mover->transform().SetPosition({0.5f * i, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(TakeContacts(), (Strings{"Sensor enter Post", "Mover enter Post", "Post enter Sensor"}));
  // The volume's own bounds must have followed the parent, not just the child's transform.
  EXPECT_NEAR(sensorBox->GetBounds().center.x, 5.0f, 1e-5f);
}

// A hit box that closes at its first contact, as melee attacks do.
class CloseOnContact : public engine::Behaviour {
  ENGINE_TYPE(CloseOnContact, engine::Behaviour)
 public:
  std::vector<std::string>* sink = nullptr;
  // The sink must be set before the first contact, as it is used without a null check.
  void OnTriggerEnter(engine::Collider& other) override {
    sink->push_back("hit " + other.gameObject().Name());
    // This runs while the step is still handing out contacts, which is the case the test below
    // needs.
    GetComponent<engine::BoxCollider>()->SetEnabled(false);
  }
};
ENGINE_REGISTER(CloseOnContact);

TEST_F(TriggerContactsTest, AVolumeDisabledByItsFirstContactHearsNoMoreInThatStep) {
  auto* hitBox = Box("HitBox", {10, 0, 0}, {1, 1, 1}, true);
  hitBox->gameObject().AddComponent<CloseOnContact>()->sink = &contacts;
  Listen(&Sphere("EnemyA", {-0.3f, 0, 0}, 0.4f)->gameObject());
  Listen(&Sphere("EnemyB", {0.3f, 0, 0}, 0.4f)->gameObject());
  Steps(1);
  // The box now spans -0.5 to 0.5 and overlaps both enemies in the same step: EnemyA covers -0.7
  // to 0.1 and EnemyB -0.1 to 0.7. EnemyA's own listener stays silent too, since the box is
  // already disabled when its turn comes.
  hitBox->gameObject().transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(TakeContacts(), (Strings{"hit EnemyA"}));
  Steps(3);
  EXPECT_TRUE(TakeContacts().empty());
}

TEST_F(TriggerContactsTest, SolidContactsAreReportedOncePerTouch) {
  Listen(&Ground()->gameObject());
  engine::GameObject* crate = Object("Crate", {0, 2, 0});
  crate->AddComponent<engine::BoxCollider>();
  auto* body = Body(crate);
  Listen(crate);
  world.Advance(2.0f, kStep);
  EXPECT_EQ(TakeContacts(), (Strings{"Ground hit Crate", "Crate hit Ground"}));

  // Fast enough that the crate is still in the air after 0.3 s, so no second landing gets into the
  // list.
  body->SetVelocity({0, 8, 0});
  world.Advance(0.3f, kStep);
  EXPECT_EQ(TakeContacts(), (Strings{"Ground unhit Crate", "Crate unhit Ground"}));
}

// A crate asleep on the ground keeps its contact while nothing changes, and loses it when code
// lifts it or when its layer stops touching the ground's, asleep as it is.
TEST_F(TriggerContactsTest, ASleepingContactLastsUntilSomethingChanges) {
  for (const char* change : {"code lifts the crate", "the layers stop touching"}) {
    SCOPED_TRACE(change);
    // Each case gets a fresh world, so the crate has to settle and fall asleep anew. Only the
    // crate has a listener, hence one line per contact.
    engine::World local;
    engine::PhysicsWorld::Of(local);
    engine::GameObject* ground = local.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    ground->SetLayer(8);
    engine::GameObject* crate = local.CreateObject("Crate");
    // The crate's bottom starts at 0.1 above the ground's top at 0, a short drop that leaves time
    // to fall asleep.
    crate->transform().SetPosition({0, 0.6f, 0});
    crate->AddComponent<engine::BoxCollider>();
    crate->SetLayer(9);
    auto* body = crate->AddComponent<engine::RigidBody>();
    crate->AddComponent<ContactLog>()->sink = &contacts;
    local.Advance(4.0f, kStep);
    // Without sleep the rest of the case would prove nothing, so it stops here.
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_EQ(TakeContacts(), Strings{"Crate hit Ground"});
    local.Advance(1.0f, kStep);
    EXPECT_EQ(TakeContacts(), Strings{}) << "asleep, nothing begins or ends";

    if (std::string(change) == "code lifts the crate") {
      crate->transform().SetPosition({0, 5, 0});
    } else {
      engine::Layers::SetCollide(8, 9, false);
    }
    // Too short for the crate to fall back from y 5 and touch again.
    local.Advance(0.1f, kStep);
    EXPECT_EQ(TakeContacts(), Strings{"Crate unhit Ground"});
    // The layer setting isn't made through the local world, so it is put back for the next case
    // and for later tests.
    engine::Layers::SetCollide(8, 9, true);
  }
}

// Writes which of its own volumes touched what.
class PartLog : public engine::Behaviour {
  ENGINE_TYPE(PartLog, engine::Behaviour)
 public:
  std::vector<std::string>* sink = nullptr;
  // thisCollider is the volume on this body's side and may sit on a child; collider is the one it
  // touched.
  void OnCollisionEnter(const engine::Collision& c) override {
    sink->push_back(c.thisCollider->gameObject().Name() + " hit " + c.collider->gameObject().Name());
  }
  void OnTriggerEnter(engine::Collider& other) override { sink->push_back("entered by " + other.gameObject().Name()); }
};
ENGINE_REGISTER(PartLog);

TEST_F(TriggerContactsTest, AContactNamesWhichVolumeOfABodyTouched) {
  Ground();
  engine::GameObject* robot = Object("Robot", {0, 2, 0});
  robot->AddComponent<engine::BoxCollider>();  // the torso, 1 x 1 x 1
  engine::GameObject* foot = Object("Foot", Vector3(0), robot);
  foot->transform().SetLocalPosition({2, -1, 0});  // lower than the torso: it lands first
  foot->AddComponent<engine::BoxCollider>();
  // The foot lands off to one side; if the body could turn, it would tip over and bring the torso
  // down to the ground as well.
  Body(robot)->SetFreezeRotation(true);
  robot->AddComponent<PartLog>()->sink = &contacts;
  // A trigger the torso passes through on its way down.
  Box("Gate", {0, 1, 0}, {1.5f, 0.2f, 1.5f}, true);
  // The torso's bottom starts at 1.5 and meets the gate's top at 1.1 after falling 0.4; the foot's
  // bottom starts at 0.5 and lands after 0.5, so the gate comes first. The foot spans x 1.5 to
  // 2.5, clear of the gate's edge at 0.75, and holds the torso 0.5 above the ground.
  world.Advance(2.0f, kStep);
  EXPECT_EQ(TakeContacts(), (Strings{"entered by Gate", "Foot hit Ground"}));
}

}  // namespace
}  // namespace shiftbot_test
