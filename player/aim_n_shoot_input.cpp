/*
 * Polls the touch controls once per frame and passes the two button presses and the two pad axes
 * to the aim component on the same object. Start looks that component up once and Update goes
 * through the stored handle, so nothing is passed on until Start has run.
 */
#include "player/aim_n_shoot_input.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "player/aim_n_shoot.h"
#include "player/robot_names.h"

namespace game {

void aimNshootInput::Start() {
  _aimNshoot = GetComponent<aimNshoot>();
  if (!_aimNshoot)
    engine::Log::Error(gameObject().Name() +
                       " doesn't contain aimNshoot script while aimNshootInput has a requirement");
}

void aimNshootInput::Update() {
  aimNshoot* target = _aimNshoot.Get();
  // Without the aim component the controls are not read, and the public fields keep their last
  // values.
  if (!target) return;
  Aim = engine::TouchControls::GetButtonDown(robot::kZoomButton);
  Fire = engine::TouchControls::GetButtonDown(robot::kFireButton);
  TouchPadMouseX = engine::TouchControls::GetAxis(robot::kTouchPadX);
  TouchPadMouseY = engine::TouchControls::GetAxis(robot::kTouchPadY);
  target->_inputs.AssignValue(Aim, Fire, TouchPadMouseX, TouchPadMouseY);
}

void aimNshootInput::Describe(engine::TypeBuilder<aimNshootInput>& t) {
  t.Field("_debug", &aimNshootInput::_debug);
  // Before the aim and shoot reads the record, so that a press acts in its own frame.
  t.UpdateOrder(-10);
}

ENGINE_REGISTER(aimNshootInput);

}  // namespace game
