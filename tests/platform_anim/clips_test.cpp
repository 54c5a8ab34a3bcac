// Clips that move a character: curves sampled between keys, clip files and their problems, the
// pose of a state, of 1D and 2D blends and of transitions, rest placement where no clip moves a
// node, layers over layers by weight and mask, and root motion from clips.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/anim/anim_clip_file.h"
#include "platform/anim/anim_graph_file.h"
#include "platform/storage/resources.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;
using animtest::State;
using animtest::To;

namespace {

// An eighth of a second is exact in binary, so sums of steps land exactly on key and event times:
// 4 steps are 0.5 s, 16 are 2 s.
constexpr float kStep = 0.125f;

// The name "test clip" given to the parser turns up in its messages, and a test below expects it
// in a warning.
std::shared_ptr<const AnimClip> Clip(const std::string& text) {
  auto clip = AnimClipFile::Parse(text, "test clip");
  EXPECT_TRUE(clip);
  return clip;
}

// The leg swings from 0 to `degrees` about x over one second, and back.
std::shared_ptr<const AnimClip> Swing(float degrees, const std::string& extra = "") {
  // `extra` is pasted in after the curves array, so it has to begin with a comma, as in `,
  // "events": [...]`. The leg's angle rises evenly: with 40 degrees it is 20 at 0.5 s and 40 at 1
  // s.
  std::string d = std::to_string(degrees);
  return Clip(R"({"loop": true, "length": 2, "curves": [{"path": "Hips/Leg", "property": "rotation",
    "keys": [[0, [0, 0, 0]], [1, [)" + d + R"(, 0, 0]], [2, [0, 0, 0]]]}])" + extra + "}");
}

// The length of 1 does not set the pace: a 2 s Swing(40) clip in such a state stands at 20 degrees
// after 0.5 s, so the clip's own length counts. Looping is copied from the clip.
AnimState ClipState(const std::string& name, std::shared_ptr<const AnimClip> clip) {
  AnimState s = State(name, 1, clip->loop);
  s.motion.kind = MotionKind::Clip;
  s.motion.children.push_back({clip});
  return s;
}

TEST(ClipCurveTest, SamplesBetweenAndBeyondItsKeys) {
  ClipCurve linear;
  // The spans are uneven, 1 s and then 2 s, so a sampler that ignored key spacing would fail: at
  // time 2 it is half-way through the second span, which gives y = 2.
  linear.keys = {{0, Vector3(0)}, {1, Vector3(10, 0, 0)}, {3, Vector3(10, 4, 0)}};
  ClipCurve smooth = linear;
  // The expected values are those of a cubic Hermite curve. The slope at the second key is (10, 4)
  // / 3, from its neighbours 3 s apart. Half-way through a 1 s span an end slope counts by minus
  // an eighth, so x = 5 - 10/3/8, about 4.583, and y = -4/3/8, about -0.167: the curve dips below
  // zero before it rises.
  smooth.interpolation = CurveInterpolation::Smooth;
  struct Row {
    const char* name;
    // A reference, so both curves must outlive the table.
    const ClipCurve& curve;
    float time;
    Vector3 expected;
  };
  const Row rows[] = {
      {"before the first key", linear, -1, Vector3(0)},
      {"on a key", linear, 1, Vector3(10, 0, 0)},
      {"a quarter of the way", linear, 0.25f, Vector3(2.5f, 0, 0)},
      {"between later keys", linear, 2, Vector3(10, 2, 0)},
      {"after the last key", linear, 9, Vector3(10, 4, 0)},
      {"smooth: on a key", smooth, 1, Vector3(10, 0, 0)},
      // Flat at the first key, and its slope at the second key runs through both neighbours.
      {"smooth: half-way", smooth, 0.5f, Vector3(5 - 10.0f / 3 / 8, -4.0f / 3 / 8, 0)},
  };
  for (const Row& r : rows) {
    Vector3 v = r.curve.Sample(r.time);
    // Every key has z = 0, so x and y are enough.
    EXPECT_NEAR(v.x, r.expected.x, 1e-4f) << r.name;
    EXPECT_NEAR(v.y, r.expected.y, 1e-4f) << r.name;
  }
}

TEST(ClipFileTest, ReadsCurvesEventsAndRootMotion) {
  LogCapture log;
  // The rotation curve mixes the two ways to write a key, a [time, value] pair and an object with
  // named fields. No length is given, which is what lets the last key at 0.8 set it.
  auto clip = Clip(R"({"loop": true,
    "curves": [{"path": "Hips/Leg", "property": "rotation", "interpolation": "smooth",
                "keys": [[0, [20, 0, 0]], {"time": 0.8, "value": [-20, 0, 0]}]},
               {"path": "Hips", "property": "scale", "keys": [[0, [1, 1, 1]]]}],
    "events": [{"time": 0.5, "operation": "RightFoot"}],
    "rootCurve": {"keys": [[0, [0, 0, 0]], [0.8, [0, 0, 2]]]}})");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  EXPECT_FLOAT_EQ(clip->length, 0.8f) << "the last key ends the clip";
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].interpolation, CurveInterpolation::Smooth);
  EXPECT_EQ(clip->curves[1].property, CurveProperty::Scale);
  EXPECT_EQ(clip->events[0].operation, "RightFoot");
  // Root travel over one and a half passes of a looping curve.
  EXPECT_TRUE(math::Approximately(clip->RootDisplacement(0.5f, 2.0f).move, Vector3(0, 0, 3)));
}

TEST(ClipFileTest, ProblemsAreCountedAndTheRestLoads) {
  // The count is global, so it is reset for the five problems below to be this clip's alone.
  Content::ResetProblemCount();
  LogCapture log;
  // Each entry but the last curve holds one mistake. Event times are fractions of the clip, not
  // seconds, which is why 2 is out of range.
  auto clip = AnimClipFile::Parse(R"({"curves": [
      {"path": "Arm", "property": "colour", "keys": [[0, [0, 0, 0]]]},
      {"path": "Arm", "keys": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]},
      {"property": "scale", "keys": [[0, [1, 1, 1]]]},
      {"path": "Leg", "keys": [[0, [1, 2]]]},
      {"path": "Head", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 90, 0]]]}],
    "events": [{"time": 2, "operation": "Foot"}]})", "Bad");
  ASSERT_TRUE(clip);
  // The whole list is compared, so wording and order both matter: curves in file order, then
  // events.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Animation clip Bad: curves[0]: property \"colour\" is not position, rotation or scale",
                "Animation clip Bad: curves[1] keys[1]: keys are not in time order",
                "Animation clip Bad: curves[2]: needs a \"path\"",
                "Animation clip Bad: curves[3] keys[0]: value is not a list of 3 numbers",
                "Animation clip Bad: clip events[0]: time 2.000000 is outside 0..1",
            }));
  EXPECT_EQ(Content::ProblemCount(), 5);
  // A curve with a bad key is dropped whole rather than kept with its good keys; only Head is
  // left.
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].path, "Head");
  // Something other than an object at the top gives no clip at all. This comes after the count is
  // checked, so it cannot disturb the five.
  EXPECT_FALSE(AnimClipFile::Parse("[]", "List"));
}

// A robot rig: Hips with a Leg, and a Chest with an Arm.
class PoseTest : public AnimTest {
 protected:
  // The base SetUp must run first, since it makes the object the rig hangs from. Clip paths start
  // below that object: "Hips/Leg", not "Robot/Hips/Leg".
  void SetUp() override {
    AnimTest::SetUp();
    hips = world.CreateObject("Hips", object);
    hips->transform().SetLocalPosition(Vector3(0, 1, 0));
    leg = world.CreateObject("Leg", hips);
    // An offset that is not zero shows whether a rotation clip wrongly resets the position.
    leg->transform().SetLocalPosition(Vector3(0.2f, 0, 0));
    GameObject* chest = world.CreateObject("Chest", hips);
    arm = world.CreateObject("Arm", chest);
    // Ten degrees, not zero, so going back to rest can be told from losing all rotation.
    arm->transform().SetLocalRotation(math::Euler(0, 0, 10));  // its rest pose
  }
  // The leg is read as a signed turn about x, the arm as an unsigned angle away from its rest
  // pose. A clip that holds the arm at 90 degrees therefore reads as 80.
  float LegAngle() const { return math::EulerAngles(leg->transform().LocalRotation()).x; }
  float ArmAngle() const { return math::Angle(arm->transform().LocalRotation(), math::Euler(0, 0, 10)); }

  GameObject* hips = nullptr;
  GameObject* leg = nullptr;
  GameObject* arm = nullptr;
};

TEST_F(PoseTest, AStateWritesItsClipToTheNodesEveryStep) {
  Play({ClipState("Walk", Swing(40))});
  Steps(4, kStep);  // 0.5 s into the 2 s clip
  EXPECT_NEAR(LegAngle(), 20, 1e-3f);
  // 4 + 12 steps of 0.125 s make 2 s, one full pass.
  Steps(12, kStep);  // 2 s: round the loop, back to the start
  EXPECT_NEAR(math::Angle(leg->transform().LocalRotation(), math::Identity()), 0, 1e-2f);
  EXPECT_TRUE(math::Approximately(leg->transform().LocalPosition(), Vector3(0.2f, 0, 0))) << "only rotation is animated";
}

TEST_F(PoseTest, OneDimensionalBlendSharesTheWeightBetweenNeighbouringThresholds) {
  AnimState move = State("Move", 1, true);
  move.motion.kind = MotionKind::Blend1D;
  move.motion.parameter = "Forward";
  // Each child is a clip and its threshold. Forward 0.25 lies half-way between 0 and 0.5 and mixes
  // 0 and 20 degrees into 10; 0.75 mixes 20 and 60 into 40. Values outside the thresholds hold the
  // end clip, so -1 gives 0 and 2 gives 60.
  move.motion.children = {{Swing(0), 0}, {Swing(20), 0.5f}, {Swing(60), 1}};
  Play({move}, {{"Forward", AnimParameterType::Float, 0}});
  struct Row {
    float forward;
    float legAt1s;  // degrees, half-way round the 2 s clips
  };
  const Row rows[] = {{-1, 0}, {0.25f, 10}, {0.5f, 20}, {0.75f, 40}, {2, 60}};
  for (const Row& r : rows) {
    // Starting at normalised time 0.5 puts the 2 s clips at 1 s, the top of their swing. The step
    // of zero length then works out the pose without moving on, so every row samples the same
    // moment.
    animator->Play("Move", 0, 0.5f);
    animator->SetFloat("Forward", r.forward);
    animator->Step(0);
    EXPECT_NEAR(LegAngle(), r.legAt1s, 1e-2f) << "Forward " << r.forward;
  }
}

TEST(BlendWeightsTest, TwoDimensionalGradientBands) {
  // Idle in the middle, walk ahead, turns to either side, as the robot's ground blend.
  AnimMotion m;
  m.kind = MotionKind::Blend2D;
  // Only the positions matter to the weights, so the clips can be null. The order is idle, walk,
  // left turn, right turn, and the expected weights follow it.
  for (Vector2 p : {Vector2(0, 0), Vector2(0, 1), Vector2(-1, 0), Vector2(1, 0)}) m.children.push_back({nullptr, 0, p});
  struct Row {
    const char* name;
    Vector2 at;
    std::vector<float> weights;
  };
  const Row rows[] = {
      {"on the idle", {0, 0}, {1, 0, 0, 0}},
      {"on the walk", {0, 1}, {0, 1, 0, 0}},
      {"half-way to the walk", {0, 0.5f}, {0.5f, 0.5f, 0, 0}},
      {"half-way to a right turn", {0.5f, 0}, {0.5f, 0, 0, 0.5f}},
      {"beyond the right turn", {2, 0}, {0, 0, 0, 1}},
  };
  std::vector<float> w;
  for (const Row& r : rows) {
    // The weights come back in `w`, one per child; the same vector is used again for each row.
    m.Weights(r.at.x, r.at.y, w);
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], r.weights[i], 1e-5f) << r.name << " clip " << i;
  }
  // Between walk and a turn every weight is shared out and they add up to 1.
  m.Weights(0.5f, 0.5f, w);
  // Only the sum and the signs are checked at this point, not how walk and turn divide the weight.
  EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1, 1e-5f);
  EXPECT_GT(w[1], 0);
  EXPECT_GT(w[3], 0);
  EXPECT_EQ(w[2], 0) << "the far turn takes no part";
}

TEST_F(PoseTest, TransitionsBlendPosesAndUnanimatedNodesGoBackToRest) {
  // Walk swings the leg; Raise lifts the arm but leaves the leg: blending to it brings the leg
  // back to rest as the arm rises.
  auto raise = Clip(R"({"length": 1, "curves": [{"path": "Hips/Chest/Arm", "property": "rotation",
                        "keys": [[0, [0, 0, 90]], [1, [0, 0, 90]]]}]})");
  AnimState walk = ClipState("Walk", Swing(40));
  // The condition names a bool, so its threshold of 0 plays no part.
  walk.transitions.push_back(To("Raise", {{"Up", ConditionMode::If, 0}}));
  // 0.5 s is four steps of kStep, which puts the half-way point on a whole step.
  walk.transitions.back().duration = 0.5f;
  Play({walk, ClipState("Raise", raise)}, {{"Up", AnimParameterType::Bool, 0}});
  Steps(4, kStep);
  EXPECT_NEAR(LegAngle(), 20, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 0, 1e-3f) << "the arm rests where no playing clip moves it";
  animator->SetBool("Up", true);
  // This step notices Up and starts the blend with none of its time used up. The walk keeps
  // running underneath: 0.5 s, then 0.625 s here, then 0.875 s after two more steps.
  world.Step(kStep);  // the blend starts
  Steps(2, kStep);    // half-way through the 0.5 s blend, the walk at 0.875 s
  // The walk alone would hold the leg at 40 * 0.875 = 35 degrees and Raise leaves it at rest, so
  // half of each gives 17.5.
  EXPECT_NEAR(LegAngle(), 0.5f * 35, 0.05f);
  EXPECT_NEAR(ArmAngle(), 40, 0.5f) << "half-way from 10 to 90 degrees";
  // These two steps use up the rest of the 0.5 s, so Raise becomes the current state and the walk
  // no longer touches the leg.
  Steps(2, kStep);
  EXPECT_EQ(Current(), "Raise");
  EXPECT_NEAR(math::Angle(leg->transform().LocalRotation(), math::Identity()), 0, 1e-2f);
  EXPECT_NEAR(ArmAngle(), 80, 1e-2f);
}

TEST_F(PoseTest, UpperLayerOverridesItsMaskByItsWeight) {
  // This clip turns the leg as well as the arm, so the test fails if the mask lets the leg
  // through.
  auto aim = Clip(R"({"loop": true, "length": 1, "curves": [
      {"path": "Hips/Chest/Arm", "property": "rotation", "keys": [[0, [0, 0, 90]]]},
      {"path": "Hips/Leg", "property": "rotation", "keys": [[0, [0, 0, 45]]]}]})");
  auto g = std::make_shared<AnimGraph>();
  AnimLayer base;
  base.name = "Base Layer";
  base.states.push_back(ClipState("Walk", Swing(40)));
  AnimLayer upper;
  upper.name = "Upper Body";
  // A path in the mask covers the nodes below it too: the clip moves Hips/Chest/Arm.
  upper.mask = {"Hips/Chest"};
  upper.weight = 0.5f;
  upper.states.push_back(ClipState("Aim", aim));
  g->layers = {base, upper};
  Play(g);
  EXPECT_EQ(animator->GetLayerIndex("Upper Body"), 1);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
  Steps(4, kStep);
  EXPECT_NEAR(LegAngle(), 20, 1e-3f) << "the legs are outside the mask";
  // At full weight the arm is 80 degrees from rest, so a weight of 0.5 gives 40.
  EXPECT_NEAR(ArmAngle(), 40, 0.5f) << "half the way from rest to the aim";
  animator->SetLayerWeight(1, 1);
  world.Step(kStep);
  EXPECT_NEAR(ArmAngle(), 80, 1e-2f);
  // With no weight the layer adds nothing, and as the walk does not move the arm it returns to
  // rest.
  animator->SetLayerWeight(1, 0);
  world.Step(kStep);
  EXPECT_NEAR(ArmAngle(), 0, 1e-2f);
  animator->SetLayerWeight(0, 0.25f);
  EXPECT_EQ(animator->GetLayerWeight(0), 1.0f) << "the first layer always counts fully";
}

TEST_F(PoseTest, RootMotionComesFromTheClipsByTheirWeightsAndThePlaybackSpeed) {
  // The walk states its travel as a velocity per second, the run as a curve over its 0.5 s pass
  // with a turn rate in degrees per second, so both ways of giving root motion meet in one blend.
  auto walk = Clip(R"({"loop": true, "length": 1, "rootVelocity": [0, 0, 1]})");
  auto run = Clip(R"({"loop": true, "length": 0.5, "rootCurve": {"keys": [[0, [0, 0, 0]], [0.5, [0, 0, 2]]]},
                     "rootTurn": 90})");
  AnimState move = State("Move", 1, true);
  move.motion.kind = MotionKind::Blend1D;
  move.motion.parameter = "Forward";
  move.motion.children = {{walk, 0}, {run, 1}};
  Play({move}, {{"Forward", AnimParameterType::Float, 0}});
  struct Row {
    const char* name;
    float forward, speed;
    Vector3 move;  // over one 0.125 s step
    float turn;
  };
  // In the half-way row the cycle lasts 0.5 * 1 + 0.5 * 0.5 = 0.75 s and covers 1.5 units, which
  // is 2 units/s or 0.25 per step. The run turns 90 * 0.5 = 45 degrees in a pass; half of that,
  // times the 0.125 / 0.75 of a cycle in one step, is 3.75 degrees.
  const Row rows[] = {
      // Walk alone: 1 unit/s. Run alone: 2 units per 0.5 s pass = 4 units/s, turning 90 deg/s.
      {"walk", 0, 1, {0, 0, 0.125f}, 0},
      {"run", 1, 1, {0, 0, 0.5f}, 11.25f},
      {"run at double speed", 1, 2, {0, 0, 1}, 22.5f},
      // Half and half: a 0.75 s cycle, each clip's travel per cycle mixed: (1 + 2) / 2 per 0.75 s.
      {"half way", 0.5f, 1, {0, 0, 0.25f}, 0.5f * 90 * 0.5f * 0.125f / 0.75f},
  };
  for (const Row& r : rows) {
    animator->SetFloat("Forward", r.forward);
    animator->SetSpeed(r.speed);
    // The deltas cover this one step, and each clip moves at an even rate, so it does not matter
    // where in the cycle the row before left off.
    animator->Step(kStep);
    EXPECT_TRUE(math::Approximately(animator->DeltaPosition(), r.move))
        << r.name << ": " << animator->DeltaPosition().z;
    EXPECT_NEAR(math::EulerAngles(animator->DeltaRotation()).y, r.turn, 1e-3f) << r.name;
  }
}

TEST_F(PoseTest, EventsOfABlendComeFromTheClipThatWeighsMost) {
  // The times are fractions of the 2 s clips: the walk's step would come at 1 s, the run's at 0.5
  // s.
  auto walk = Swing(10, R"(, "events": [{"time": 0.5, "operation": "Foot"}])");
  auto run = Swing(30, R"(, "events": [{"time": 0.25, "operation": "Foot"}])");
  AnimState move = State("Move", 1, true);
  move.motion.kind = MotionKind::Blend1D;
  move.motion.parameter = "Forward";
  move.motion.children = {{walk, 0}, {run, 1}};
  // Forward 0.75 gives the run a weight of 0.75 and the walk 0.25, so only the run's event should
  // be heard.
  Play({move}, {{"Forward", AnimParameterType::Float, 0.75f}});
  Steps(16, kStep);  // one 2 s pass
  EXPECT_EQ(Take(), (std::vector<std::string>{"Foot@0.5"})) << "the run's step, once";
}

TEST_F(PoseTest, AClipMovingANodeTheObjectLacksIsWarnedAboutOnce) {
  auto tail = Clip(R"({"curves": [{"path": "Tail", "property": "position", "keys": [[0, [0, 0, 1]]]}]})");
  LogCapture log;
  Play({ClipState("Swish", tail)});
  // Three steps, each of which finds the node missing, and still one warning.
  Steps(3, kStep);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Animation clip test clip moves Tail, which Robot does not have"}));
}

TEST(ClipFileTest, GraphsNameClipsAndBlendsAndTheirProblemsAreReported) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("shiftbot_clips_" + std::to_string(::getpid()));
  fs::create_directories(dir / "anim" / "clips");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // graph is parsed. No Run.json is written, as the graph below needs a clip that is not there.
  std::ofstream(dir / "anim" / "clips" / "Walk.json") << R"({"loop": true, "length": 1.2, "rootVelocity": [0, 0, 1.5]})";
  Resources::SetContentFolder(dir.string());
  // Cached clips would hide the new content folder, so the cache is emptied after the folder is
  // set.
  AnimClipFile::ClearCache();
  Content::ResetProblemCount();
  LogCapture log;
  // Move names the absent Run clip, Leap uses a bool where a float is needed, and the clips of
  // Twice have no thresholds and so fall on the same place. The transition and the second layer's
  // mask each carry one bad value.
  auto g = AnimGraphFile::Parse(R"({
    "parameters": [{"name": "Forward", "type": "float"}, {"name": "Jump", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
        {"name": "Walk", "clip": "anim/clips/Walk"},
        {"name": "Move", "blend": {"kind": "blend1D", "parameter": "Forward",
                                    "clips": [{"clip": "anim/clips/Walk", "threshold": 0}, {"clip": "anim/clips/Run", "threshold": 1}]}},
        {"name": "Leap", "blend": {"kind": "blend2D", "parameter": "Forward", "parameterY": "Jump", "clips": []}},
        {"name": "Twice", "blend": {"kind": "blend1D", "parameter": "Forward",
                                     "clips": [{"clip": "anim/clips/Walk"}, {"clip": "anim/clips/Walk"}]}}],
      "transitions": [{"from": "Walk", "to": "Move", "exitTime": 1, "interruption": "sometimes"}]},
      {"name": "Arms", "weight": 0.5, "mask": ["Hips/Spine", 3], "states": [{"name": "Wave", "clip": "anim/clips/Walk"}]}]})",
                                "Graph");
  ASSERT_TRUE(g);
  // The absent clip is reported twice, first by the clip loader and then by the graph with the
  // state that wanted it, so five mistakes give six messages.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Animation clip anim/clips/Run.json not found",
                "Animation graph Graph: state Move blend clips[1]: no clip anim/clips/Run",
                "Animation graph Graph: state Leap blend: no float parameter Jump",
                "Animation graph Graph: state Twice blend clips[1]: shares its place with another clip",
                "Animation graph Graph: layer Base transitions[0]: interruption \"sometimes\" is not none or nextState",
                "Animation graph Graph: layer Arms: mask[1] is not a path",
            }));
  EXPECT_EQ(Content::ProblemCount(), 6) << "the content check counts them";
  const AnimLayer& base = g->layers[0];
  EXPECT_EQ(base.states[0].motion.kind, MotionKind::Clip);
  // The state itself says nothing about looping; the value comes from Walk.json.
  EXPECT_TRUE(base.states[0].loop) << "a state loops as its clip does";
  EXPECT_EQ(base.states[1].motion.kind, MotionKind::None) << "a blend missing a clip plays as a timed state";
  EXPECT_EQ(base.states[3].motion.kind, MotionKind::None);
  EXPECT_EQ(base.states[0].transitions.size(), 1u) << "a bad interruption keeps the transition, without it";
  EXPECT_EQ(base.states[0].transitions[0].interruption, TransitionInterruption::None);
  EXPECT_EQ(g->layers[1].weight, 0.5f);
  // Only the bad entry is left out; the valid path stays in the mask.
  EXPECT_EQ(g->layers[1].mask, (std::vector<std::string>{"Hips/Spine"}));
  // The content folder and the clip cache are shared by the whole process, so both are changed
  // back from this test's use before its files are deleted.
  Resources::SetContentFolder("");
  AnimClipFile::ClearCache();
  fs::remove_all(dir);
}

}  // namespace
