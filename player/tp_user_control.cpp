#include "player/tp_user_control.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "player/aim_n_shoot.h"
#include "player/robot_names.h"
#include "player/tp_character.h"

namespace game {

namespace {
constexpr float kSprintScale = 2;
constexpr float kWalkScale = 0.5f;
}  // namespace

void TPUserControl::Start() {
  // 1. Camera-relative controls want a main camera; without one the robot still moves.
  if (!world().FindWithTag(robot::kMainCameraTag))
    engine::Log::Warning(
        "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
        "camera-relative controls.");
  // 2. The motor this drives.
  m_Character = GetComponent<TPCharacter>();
  if (!m_Character) engine::Log::Error(gameObject().Name() + " needs a TPCharacter for TPUserControl in the inspector !");
}

void TPUserControl::Update() {
  // A press waits for the next physics step, however many frames pass before it.
  if (!m_Jump) m_Jump = engine::TouchControls::GetButtonDown(robot::kJumpButton);
}

void TPUserControl::FixedUpdate() {
  TPCharacter* character = m_Character.Get();
  if (!character) return;
  // 1.-2. The stick and the crouch key.
  const float stickX = engine::TouchControls::GetAxis(robot::kMoveX);
  const float v = engine::TouchControls::GetAxis(robot::kMoveY);
  const bool crouch = engine::Input::GetKey(engine::KeyCode::C);
  // 3. The turn eases in towards the stick, in game time; letting go (or less) stops it at once,
  //    and the other way round starts again from no turn.
  if (stickX * m_Turn < 0) m_Turn = 0;
  if (std::fabs(stickX) <= std::fabs(m_Turn))
    m_Turn = stickX;
  else
    m_Turn = engine::math::MoveTowards(m_Turn, stickX, engine::Time::DeltaTime() / kTurnEaseSeconds);
  const float h = m_Turn;
  // 4. Relative to the robot's own facing.
  m_Move = v * transform().Forward() + h * transform().Right();
  // 5. Sprint doubles, walking halves (the motor caps the length at 1).
  if (character->CanUseSprint)
    m_Move *= engine::TouchControls::GetButton(robot::kSprintButton) ? kSprintScale : kWalkScale;
  if (aimNshoot::Aiming()) {
    // 6. Aiming: the strafe blend, no motor step.
    character->ResetAnimator();
    character->StrafeMotion(h, v);
  } else {
    // 7. Walking: one motor step.
    character->SetTurnInput(std::fabs(h));
    character->Move(m_Move, crouch, m_Jump);
  }
  // 8. A press made while aiming is dropped.
  m_Jump = false;
}

ENGINE_REGISTER(TPUserControl);

}  // namespace game
