// The six transformations: what goes and comes, in order, in the first half and at the arrival;
// where the model, the form reached and its camera rig stand; the model's parameter and the
// sound; the objects active during the transformation and at rest afterwards; and the form the
// minimap follows.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "player/aim_n_shoot.h"
#include "player/player_messages.h"
#include "tests/player/forms_scene.h"

namespace player_test {
namespace {

using Names = std::vector<std::string>;

// One transformation with all it should cause. The `leaving` and `arriving` lists hold activation
// events in order, "-" for an object switched off and "+" for one switched on; `atRest` is the set
// left active, in no particular order.
struct TransformationCase {
  const char* name;
  std::vector<const char*> before;  // transformations that reach the form left
  const char* operation;
  const char* formLeft;
  const char* cameraLeft;
  const char* model;
  const char* parameter;
  const char* sound;
  Names leaving;
  Names arriving;
  const char* formReached;
  const char* cameraReached;
  // Height added to the place of the form left, for the form reached but not for its camera rig.
  float rise;
  Names atRest;
};

// Away from the origin on all axes, so a form left at a default position cannot pass by chance.
const engine::Vector3 kPlace{7, 0.5f, -4};
const engine::Vector3 kHeading{0, 135, 0};

void ExpectNear(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The rise is added to y alone: the car's 1 puts it at 1.5 over a place at 0.5. Angles are
// compared directly, without wrapping, which works for a heading far from 0 and 360.
void ExpectPlacedAt(const engine::GameObject& object, float rise) {
  ExpectNear(object.transform().Position(), kPlace + engine::Vector3(0, rise, 0), object.Name() + " position");
  ExpectNear(object.transform().EulerAngles(), kHeading, object.Name() + " heading");
}

// Three models serve the six transformations, each used in both directions, and the parameter
// tells which way it plays. The switching order differs between rows and is part of the
// expectation: going from lizard to car, the car's buttons come on first and the lizard's camera
// goes off last. Cases that do not start from the robot list the transformation that gets them
// there in `before`.
const std::vector<TransformationCase>& Cases() {
  static const std::vector<TransformationCase> cases = {
      {"RobotToLizard", {}, "Transform_Robot_To_Lizard", "Robot", "Robot Camera", "Robot To Lizard", game::kForward,
       "sounds/Demo/Hit.wav",
       {"-Robot Buttons", "-Robot Controls", "-Robot", "+Robot To Lizard"},
       {"-Robot To Lizard", "+Lizard", "-Robot Camera", "+Lizard Camera", "+Lizard Buttons", "+Lizard Controls"},
       "Lizard", "Lizard Camera", 0, {"Lizard", "Lizard Camera", "Lizard Controls", "Lizard Buttons"}},
      {"LizardToRobot", {"Transform_Robot_To_Lizard"}, "Transform_Lizard_To_Robot", "Lizard", "Lizard Camera",
       "Robot To Lizard", game::kBackwards, "sounds/Demo/Hit.wav",
       {"-Lizard Buttons", "-Lizard Controls", "-Lizard", "+Robot To Lizard"},
       {"-Robot To Lizard", "-Lizard Camera", "+Robot", "+Robot Camera", "+Robot Buttons", "+Robot Controls"},
       "Robot", "Robot Camera", 0, {"Robot", "Robot Camera", "Robot Controls", "Robot Buttons"}},
      {"RobotToCar", {}, "Transform_To_Car_From_Robot", "Robot", "Robot Camera", "Robot To Car", game::kForward,
       "sounds/Demo/Shot.wav",
       {"-Robot Buttons", "-Robot Controls", "-Robot", "+Robot To Car"},
       {"-Robot To Car", "-Robot Camera", "+Car", "+Car Camera", "+Mobile Drag", "+Car Buttons", "+Car Controls"},
       "Car", "Car Camera", 1.0f, {"Car", "Car Camera", "Car Controls", "Car Buttons", "Mobile Drag"}},
      // The drag layer went with the car; switching it off again at the arrival changes nothing.
      {"CarToRobot", {"Transform_To_Car_From_Robot"}, "Transform_To_Robot_From_Car", "Car", "Car Camera",
       "Robot To Car", game::kBackwards, "sounds/Demo/Shot.wav",
       {"-Mobile Drag", "-Car Buttons", "-Car Controls", "-Car", "+Robot To Car"},
       {"-Robot To Car", "-Car Camera", "+Robot", "+Robot Camera", "+Robot Buttons", "+Robot Controls"},
       "Robot", "Robot Camera", 0, {"Robot", "Robot Camera", "Robot Controls", "Robot Buttons"}},
      {"LizardToCar", {"Transform_Robot_To_Lizard"}, "Tranfrom_To_Car_From_Lizard", "Lizard", "Lizard Camera",
       "Lizard To Car", game::kForward, "sounds/Demo/Hit.wav",
       {"-Lizard Buttons", "-Lizard Controls", "-Lizard", "+Lizard To Car"},
       {"+Car Buttons", "-Lizard To Car", "+Car", "+Mobile Drag", "+Car Controls", "+Car Camera", "-Lizard Camera"},
       "Car", "Car Camera", 1.0f, {"Car", "Car Camera", "Car Controls", "Car Buttons", "Mobile Drag"}},
      // Leaving the car for the lizard, the drag layer goes only once the model is there.
      {"CarToLizard", {"Transform_To_Car_From_Robot"}, "Tranform_To_Lizard_From_car", "Car", "Car Camera",
       "Lizard To Car", game::kBackwards, "sounds/Demo/Hit.wav",
       {"-Car Buttons", "-Car Controls", "-Car", "+Lizard To Car", "-Mobile Drag"},
       {"-Lizard To Car", "+Lizard", "-Car Camera", "+Lizard Camera", "+Lizard Controls", "+Lizard Buttons"},
       "Lizard", "Lizard Camera", 0, {"Lizard", "Lizard Camera", "Lizard Controls", "Lizard Buttons"}},
  };
  return cases;
}

class Transformations : public FormsScene {
 protected:
  // Operations are called by name, so the strings in the table must match the handler's registered
  // spelling exactly, "Tranfrom" included. A failed ASSERT here returns from this helper only; the
  // calling test goes on.
  void Transform(const char* operation) {
    ASSERT_TRUE(Handler().CallOperation(operation)) << operation;
  }
  // Read from the handler, so the timings below follow its setting instead of a copied number.
  float Wait() const { return Handler().ChangeWait; }
};

// Follows each case through one timeline: the call itself, the last frame before the arrival, the
// arrival, and the moment swipe turning may return. Each case loads the scene anew and so starts
// as the robot.
TEST_F(Transformations, EachPairSwitchesItsObjectsInOrderAndKeepsThePlace) {
  for (const TransformationCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Load();
    for (const char* step : c.before) {
      Transform(step);
      // The extra 1.5 seconds outlast the one-second delay on swipe turning, so nothing from the
      // earlier transformation is pending when the checks start.
      Run(Wait() + 1.5f);
    }
    engine::GameObject& left = Object(c.formLeft);
    // Moved only after the preparing steps, so the place checked later can come only from the form
    // being left.
    left.transform().SetPositionAndRotation(kPlace, engine::math::Euler(kHeading));
    // Drops the events of loading and of the preparing steps, so the list compared next holds this
    // transformation alone.
    Events().clear();
    auto* aim = Object("Robot").GetComponent<game::aimNshoot>();
    engine::Minimap* map = Handler().MiniMap.Get();
    EXPECT_EQ(map->Target(), &left) << "the minimap follows the form, from the level's start on";
    const bool robotLeft = std::string(c.formLeft) == "Robot";
    EXPECT_EQ(aim->UseSwipe, robotLeft) << "swipe turning is off while the robot is away";

    // The first half.
    Transform(c.operation);
    // No frame has run since the call, so all of these switches must happen within the operation
    // itself.
    EXPECT_EQ(Events(), c.leaving);
    EXPECT_FALSE(aim->UseSwipe);
    engine::GameObject& model = Object(c.model);
    ExpectPlacedAt(model, 0);
    auto* animator = model.GetComponent<engine::Animator>();
    const char* other = std::string(c.parameter) == game::kForward ? game::kBackwards : game::kForward;
    EXPECT_TRUE(animator->GetBool(c.parameter));
    EXPECT_FALSE(animator->GetBool(other)) << "a model activated again starts with both parameters false";
    auto* source = Object("Handler").GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->clip.path, c.sound);
    EXPECT_TRUE(source->IsPlaying());

    // During: only the model and the camera rig being left.
    Events().clear();
    // Stops one frame short of the arrival; an empty event list then proves that nothing switches
    // early.
    Run(Wait() - kFrame);
    EXPECT_EQ(Events(), Names{});
    // Compared without sorting, so the camera has to come before the model in the order ActiveSet
    // reports.
    EXPECT_EQ(ActiveSet(), (Names{c.cameraLeft, c.model}));
    // The minimap keeps the form left as its target although that form is already inactive.
    EXPECT_EQ(map->Target(), &left);

    // The arrival.
    Run(2 * kFrame);
    EXPECT_EQ(Events(), c.arriving);
    ExpectPlacedAt(Object(c.formReached), c.rise);
    ExpectPlacedAt(Object(c.cameraReached), 0);
    Names atRest = c.atRest;
    std::vector<std::string> active = ActiveSet();
    // Both lists are sorted because only membership matters here; the order of switching was
    // checked through the events.
    std::sort(atRest.begin(), atRest.end());
    std::sort(active.begin(), active.end());
    EXPECT_EQ(active, atRest);
    EXPECT_EQ(map->Target(), &Object(c.formReached));

    // Swipe turning comes back one second after arriving as the robot, and only then.
    Run(1.0f - 2 * kFrame);
    EXPECT_FALSE(aim->UseSwipe);
    Run(2 * kFrame);
    // For the lizard and the car this expects false, so a timer that turned swiping on after any
    // arrival would fail here.
    EXPECT_EQ(aim->UseSwipe, std::string(c.formReached) == "Robot");
  }
}

TEST_F(Transformations, WaitWhileTheGameIsPaused) {
  Load();
  Transform("Transform_Robot_To_Lizard");
  World().clock().SetTimeScale(0);
  // Five times the wait would be ample for the arrival if the delay ran on unscaled time.
  Run(Wait() * 5);
  EXPECT_TRUE(Object("Robot To Lizard").ActiveSelf());
  EXPECT_FALSE(Object("Lizard").ActiveSelf());
  World().clock().SetTimeScale(1);
  // Once time runs again, one full wait plus a frame must be enough to finish, so the pause delays
  // the transformation without cancelling it.
  Run(Wait() + kFrame);
  EXPECT_FALSE(Object("Robot To Lizard").ActiveSelf());
  EXPECT_TRUE(Object("Lizard").ActiveSelf());
}

}  // namespace
}  // namespace player_test
