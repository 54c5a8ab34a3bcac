#pragma once
// The robot's controls: reads the on-screen stick and buttons (which the keyboard, mouse and game
// controller feed too) and drives the motor once per physics step. The stick's Y drives forward
// motion and its X turning, relative to the robot's facing. The turn eases in over
// kTurnEaseSeconds of game time, so that a tap of a turning key nudges the robot instead of
// swinging it round; it stops as soon as the stick is let go. While the robot aims it does not move it but feeds the strafe blend instead.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class TPCharacter;

class TPUserControl : public engine::Behaviour {
  ENGINE_TYPE(TPUserControl, engine::Behaviour)
 public:
  // The move vector of the last physics step (world space).
  engine::Vector3 MoveVector() const { return m_Move; }
  // The stick's X as the motor gets it, eased towards the stick.
  float Turn() const { return m_Turn; }

  // Seconds from no turn to a full one.
  static constexpr float kTurnEaseSeconds = 0.15f;

  static void Describe(engine::TypeBuilder<TPUserControl>&) {}

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Ref<TPCharacter> m_Character;
  engine::Vector3 m_Move{0};
  float m_Turn = 0;
  bool m_Jump = false;  // a press kept until the next physics step takes it
};

}  // namespace game
