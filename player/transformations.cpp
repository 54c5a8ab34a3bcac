// The six transformations between robot, lizard and car. Each operation is the first half: the
// form left goes and the transformation model plays in its place; its arrival routine, after
// `ChangeWait` seconds of game time, is the second half: the form reached takes the model's
// place with its camera rig, buttons and controls. Position and heading carry over through the
// model; the car arrives 1.0 higher.
#include "platform/anim/animator.h"
#include "level/scene_switches.h"
#include "player/handler.h"
#include "player/player_messages.h"

namespace game {

namespace {
constexpr float kCarRise = 1.0f;            // the car is placed this much above the model
constexpr float kSwipeReturnSeconds = 1.0f;  // after arriving as the robot

void PlaceAt(engine::GameObject* object, const engine::GameObject& place, float rise = 0) {
  if (!object) return;
  object->transform().SetPositionAndRotation(place.transform().Position() + engine::Vector3(0, rise, 0),
                                             place.transform().Rotation());
}
}  // namespace

void Handler::Leave(engine::GameObject* form, const engine::Ref<engine::GameObject>& model, Objects deactivated,
                    const char* parameter, const engine::AudioClipRef& sound, Objects deactivatedAfterModel) {
  engine::GameObject* T = model.Get();
  // 2. The model takes the form's exact place.
  if (T && form) PlaceAt(T, *form);
  // 3. The form goes (last of its list), the model comes.
  for (const auto& object : deactivated) SetActive(object, false);
  SetActive(model, true);
  for (const auto& object : deactivatedAfterModel) SetActive(object, false);
  // 4. The model plays towards the form reached.
  if (T)
    if (engine::Animator* animator = T->GetComponentInChildren<engine::Animator>()) animator->SetBool(parameter, true);
  // 5. The transformation sound.
  if (engine::AudioSource* source = Source.Get()) {
    source->clip = sound;
    source->Play();
  }
}

void Handler::Arrive(const engine::Ref<engine::GameObject>& form, const engine::Ref<engine::GameObject>& camera,
                     const engine::Ref<engine::GameObject>& model, float rise, std::initializer_list<Switch> switches) {
  // 1.-2. The form and its camera rig where the model stands; only the form is raised.
  if (engine::GameObject* T = model.Get()) {
    PlaceAt(form.Get(), *T, rise);
    PlaceAt(camera.Get(), *T);
  }
  // 3. Each object of the form switch goes on or off.
  for (const Switch& s : switches) SetActive(s.object, s.active);
  // 4. The minimap follows the new form.
  FollowOnMinimap(form);
}

engine::Routine Handler::SwipeBackAfterArrival() {
  co_await engine::WaitForSeconds(kSwipeReturnSeconds);
  SetSwipe(true);
}

// Robot and lizard.

void Handler::Transform_Robot_To_Lizard() {
  SetSwipe(false);
  Leave(Robot_Player.Get(), Robot_To_Lizard, {RobotPlayerTransformButtons, RobotControls, Robot_Player}, kForward,
        ForLizard);
  StartRoutine(Wait_Transform_To_Lizard_From_Robot());
}

engine::Routine Handler::Wait_Transform_To_Lizard_From_Robot() {
  co_await engine::WaitForSeconds(ChangeWait);
  Arrive(Lizard_Player, LizardCamera, Robot_To_Lizard, 0,
         {{Robot_To_Lizard, false},
          {Lizard_Player, true},
          {RobotCamera, false},
          {LizardCamera, true},
          {LizardPlayerTransformButtons, true},
          {LizardControls, true}});
}

void Handler::Transform_Lizard_To_Robot() {
  Leave(Lizard_Player.Get(), Robot_To_Lizard, {LizardPlayerTransformButtons, LizardControls, Lizard_Player},
        kBackwards, ForLizard);
  StartRoutine(Wait_Transform_To_Robot_From_Lizard());
}

engine::Routine Handler::Wait_Transform_To_Robot_From_Lizard() {
  co_await engine::WaitForSeconds(ChangeWait);
  Arrive(Robot_Player, RobotCamera, Robot_To_Lizard, 0,
         {{Robot_To_Lizard, false},
          {LizardCamera, false},
          {Robot_Player, true},
          {RobotCamera, true},
          {RobotPlayerTransformButtons, true},
          {RobotControls, true}});
  co_await SwipeBackAfterArrival();
}

// Robot and car.

void Handler::Transform_To_Car_From_Robot() {
  SetSwipe(false);
  Leave(Robot_Player.Get(), Robot_To_Car, {RobotPlayerTransformButtons, RobotControls, Robot_Player}, kForward,
        ForRobot);
  StartRoutine(Wait_Transform_To_Car_From_Robot());
}

engine::Routine Handler::Wait_Transform_To_Car_From_Robot() {
  co_await engine::WaitForSeconds(ChangeWait);
  Arrive(Car_Player, CarCamera, Robot_To_Car, kCarRise,
         {{Robot_To_Car, false},
          {RobotCamera, false},
          {Car_Player, true},
          {CarCamera, true},
          {MobileDrage, true},
          {CarPlayerTransformButtons, true},
          {CarControls, true}});
}

void Handler::Transform_To_Robot_From_Car() {
  Leave(Car_Player.Get(), Robot_To_Car, {MobileDrage, CarPlayerTransformButtons, CarControls, Car_Player},
        kBackwards, ForRobot);
  StartRoutine(wait_Transform_To_Robot_From_Car());
}

engine::Routine Handler::wait_Transform_To_Robot_From_Car() {
  co_await engine::WaitForSeconds(ChangeWait);
  Arrive(Robot_Player, RobotCamera, Robot_To_Car, 0,
         {{Robot_To_Car, false},
          {CarCamera, false},
          {MobileDrage, false},
          {Robot_Player, true},
          {RobotCamera, true},
          {RobotPlayerTransformButtons, true},
          {RobotControls, true}});
  co_await SwipeBackAfterArrival();
}

// Lizard and car.

void Handler::Tranfrom_To_Car_From_Lizard() {
  Leave(Lizard_Player.Get(), Lizard_To_car, {LizardPlayerTransformButtons, LizardControls, Lizard_Player}, kForward,
        ForLizard);
  StartRoutine(Wait_Tranfrom_To_Car_From_Lizard());
}

engine::Routine Handler::Wait_Tranfrom_To_Car_From_Lizard() {
  co_await engine::WaitForSeconds(ChangeWait);
  Arrive(Car_Player, CarCamera, Lizard_To_car, kCarRise,
         {{CarPlayerTransformButtons, true},
          {Lizard_To_car, false},
          {Car_Player, true},
          {MobileDrage, true},
          {CarControls, true},
          {CarCamera, true},
          {LizardCamera, false}});
}

void Handler::Tranform_To_Lizard_From_car() {
  Leave(Car_Player.Get(), Lizard_To_car, {CarPlayerTransformButtons, CarControls, Car_Player}, kBackwards, ForLizard,
        {MobileDrage});
  StartRoutine(Wait_Tranform_To_Lizard_From_car());
}

engine::Routine Handler::Wait_Tranform_To_Lizard_From_car() {
  co_await engine::WaitForSeconds(ChangeWait);
  Arrive(Lizard_Player, LizardCamera, Lizard_To_car, 0,
         {{Lizard_To_car, false},
          {Lizard_Player, true},
          {CarCamera, false},
          {LizardCamera, true},
          {LizardControls, true},
          {LizardPlayerTransformButtons, true}});
}

}  // namespace game
