// The characters as content: every model loads without a problem, its graph carries the states
// and parameters the game drives, its clips reach its nodes, the robot walks a circle on its
// root motion, a punch opens the hit box at its moment, and a transformation model turns one
// form into the other.
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/content.h"
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;

namespace {

// Each test loads the whole project into its own world and places copies of character templates in
// it.
class CharactersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count is global. Resetting it before the load means it covers this load and nothing
    // earlier.
    Content::ResetProblemCount();
    Content::LoadProject(world);
  }
  // A copy of the character template, live in the world.
  GameObject* Place(const std::string& name) {
    // A missing template fails the test here but still returns null, because a fatal assertion
    // cannot be used in a function that returns a value. Callers that go on must check.
    GameObject* t = Content::Template(world, "Characters/" + name);
    EXPECT_NE(t, nullptr) << name;
    return t ? world.Instantiate(*t) : nullptr;
  }
  World world;
  // As a member it is built before SetUp runs, so messages from loading the project are captured
  // too.
  LogCapture log;
};

TEST_F(CharactersTest, EveryModelLoadsAndItsGraphCarriesWhatTheGameDrives) {
  struct Row {
    const char* model;
    std::vector<std::string> states;
    std::vector<std::string> parameters;
    // The default lets rows without events leave the list out.
    std::vector<std::string> events = {};
  };
  const Row rows[] = {
      {"Robot",
       {"Grounded", "Crouching", "Airborne", "Land", "Strafe", "Punch", "Kick"},
       {"Forward", "Turn", "Crouch", "OnGround", "Jump", "JumpLeg", "StrafeForward", "StrafeTurn", "Aim", "Shoot",
        "Punch", "Kick"},
       {"LeftFoot", "RightFoot", "EnableCollider"}},
      {"Lizard", {"Grounded", "Fire Breath", "Claws", "Attack"}, {"Forward", "Turn", "FireAttack", "HandAttack", "Attack"}, {"OnFire"}},
      {"Car", {"Driving"}, {"Speed"}},
      {"RobotToLizard", {"Idle", "Forward", "Backwards"}, {"Forward", "Backwards"}},
      {"RobotToCar", {"Idle", "Forward", "Backwards"}, {"Forward", "Backwards"}},
      {"LizardToCar", {"Idle", "Forward", "Backwards"}, {"Forward", "Backwards"}},
  };
  for (const Row& r : rows) {
    GameObject* model = Place(r.model);
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << r.model;
    // A bare model: its footsteps, hit box and fire breath are its form's to answer.
    animator->ignoredEvents = r.events;
    // Checked fatally because the next line reads the graph's first layer.
    ASSERT_NE(animator->Graph(), nullptr) << r.model;
    const AnimLayer& base = animator->Graph()->layers[0];
    for (const std::string& s : r.states) EXPECT_GE(base.FindState(s), 0) << r.model << " state " << s;
    for (const std::string& p : r.parameters) EXPECT_TRUE(animator->HasParameter(p)) << r.model << " parameter " << p;
    // Four steps of 0.05 s run the graph, so problems that show only during play reach the log.
    // Models from earlier rows stay in the world and run along.
    world.Advance(0.2f, 0.05f);
  }
  EXPECT_EQ(Content::ProblemCount(), 0);
  // The [0] is evaluated only when the expectation fails, which is when the list has an entry.
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << log.Texts(LogLevel::Warning)[0];
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
  EXPECT_EQ(Place("Robot")->GetComponent<Animator>()->GetLayerIndex("Upper Body"), 1);
}

TEST_F(CharactersTest, TheRobotWalksACircleOnItsRootMotion) {
  GameObject* robot = Place("Robot");
  auto* animator = robot->GetComponent<Animator>();
  // A steady forward and turn: each step's displacement is the same, turned a little further.
  std::vector<Vector3> path;
  // 600 frames at 30 per second make 20 s. The first 30 are left out so the blend into the walk
  // does not bend the path, which leaves 570 points. The parameters are set again before every
  // step.
  for (int frame = 0; frame < 600; ++frame) {
    animator->SetFloat("Forward", 0.5f);
    animator->SetFloat("Turn", 0.7f);
    world.Step(1.0f / 30);
    if (frame >= 30) path.push_back(robot->transform().Position());
  }
  // The box starts inside out, so the first point sets both corners.
  Vector3 lo(1e9f), hi(-1e9f);
  for (Vector3 p : path) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The middle of the bounding box is the circle's centre only if the path goes all the way round,
  // so the run must be long enough for a full turn.
  Vector3 centre = (lo + hi) * 0.5f;
  float radius = (hi.x - lo.x) * 0.5f;
  EXPECT_GT(radius, 0.5f) << "it travels";
  // Equal extents alone would also fit a square, so the next check measures every point's distance
  // from the centre, with height left out.
  EXPECT_NEAR(hi.z - lo.z, hi.x - lo.x, 0.1f * radius) << "round, not stretched";
  for (Vector3 p : path) ASSERT_NEAR(math::Distance(Vector3(p.x, 0, p.z), Vector3(centre.x, 0, centre.z)), radius, 0.1f * radius);
  EXPECT_NEAR(lo.y, 0, 1e-4f) << "root motion keeps it on the ground";
}

// Opens the hit box at the punch's moment, as the robot's motor does.
class HitBoxOpener : public Behaviour {
  ENGINE_TYPE(HitBoxOpener, Behaviour)
 public:
  // World times of each opening; the test uses how many there are.
  std::vector<float> opened;
  void EnableCollider() { opened.push_back(world().clock().Time()); }
  // The footstep handlers do nothing, but they give the walk's LeftFoot and RightFoot events a
  // receiver on this object.
  void RightFoot() {}
  void LeftFoot() {}
  static void Describe(TypeBuilder<HitBoxOpener>& t) {
    t.Operation("EnableCollider", &HitBoxOpener::EnableCollider);
    t.Operation("RightFoot", &HitBoxOpener::RightFoot);
    t.Operation("LeftFoot", &HitBoxOpener::LeftFoot);
  }
};
ENGINE_REGISTER(HitBoxOpener);

TEST_F(CharactersTest, APunchOpensTheHitBoxOnceAndReturnsToGrounded) {
  GameObject* robot = Place("Robot");
  auto* opener = robot->AddComponent<HitBoxOpener>();
  auto* animator = robot->GetComponent<Animator>();
  // Ten steps let the robot settle before the trigger is set.
  world.Advance(0.2f, 0.02f);
  animator->SetTrigger("Punch");
  // The punch must still be playing 0.3 s after the trigger, and a further second must be enough
  // to finish it and return. Changing the clip's length or the transitions can break either check.
  world.Advance(0.3f, 0.02f);
  EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Punch");
  world.Advance(1.0f, 0.02f);
  // Exactly one: a second opening would mean the event fired again while the state played or
  // blended out.
  EXPECT_EQ(opener->opened.size(), 1u);
  EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Grounded");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
}

TEST_F(CharactersTest, ATransformationModelTurnsOneFormIntoTheOther) {
  struct Row {
    const char* model;
    const char* parameter;
    const char* from;
    const char* to;
  };
  // The second row runs the first row's model the other way, so its two forms change places. A
  // Backwards start must therefore show the lizard at full size.
  const Row rows[] = {{"RobotToLizard", "Forward", "From Robot", "To Lizard"},
                      {"RobotToLizard", "Backwards", "To Lizard", "From Robot"},
                      {"LizardToCar", "Forward", "From Lizard", "To Car"}};
  for (const Row& r : rows) {
    GameObject* model = Place(r.model);
    // Both names must match children of the model exactly, as the results of Find are used
    // directly.
    Transform& from = model->transform().Find(r.from)->gameObject().transform();
    Transform& to = model->transform().Find(r.to)->gameObject().transform();
    auto* animator = model->GetComponent<Animator>();
    animator->SetBool(r.parameter, true);
    // One short step makes the parameter take effect while the change has barely begun: the old
    // form may have shrunk by up to 0.05, the new one must still be at zero scale.
    world.Step(0.02f);
    EXPECT_NEAR(from.LocalScale().x, 1, 0.05f) << r.model << " " << r.parameter;
    EXPECT_NEAR(to.LocalScale().x, 0, 1e-4f) << r.model << " " << r.parameter;
    // Three seconds outlast the change, so the scales have swapped.
    world.Advance(3, 0.05f);
    EXPECT_NEAR(from.LocalScale().x, 0, 1e-4f) << r.model << " " << r.parameter;
    EXPECT_NEAR(to.LocalScale().x, 1, 1e-3f) << r.model << " " << r.parameter;
    // Scale alone would pass with nothing to draw, so the new form must also have mesh parts.
    EXPECT_FALSE(to.gameObject().GetComponent<SkinnedMeshRenderer>()->Parts().empty());
    world.Destroy(model);
  }
}

}  // namespace
