// The attack routines that run on the handler: buttons given back after their cool-down, the
// fire effect and the claws' hit volume after the wind-up, and the lizard's attack lock.
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "player/lizard_controller.h"
#include "tests/player/forms_scene.h"

namespace player_test {
namespace {

// Adds buttons to the forms scene. The tests start routines on the scene's handler and then
// advance time with `Run`, checking just at the moments when something should change.
class AbilityRoutines : public FormsScene {
 protected:
  // The button starts off, as during a cool-down, so finding it interactable later shows that the
  // routine turned it on.
  engine::Button* MakeButton(const char* name) {
    engine::Button* button = World().CreateObject(name)->AddComponent<engine::Button>();
    button->SetInteractable(false);
    return button;
  }
};

TEST_F(AbilityRoutines, EachButtonComesBackAfterItsOwnCoolDown) {
  Load();
  engine::Button* punch = MakeButton("Punch");
  engine::Button* kick = MakeButton("Kick");
  Handler().StartRoutine(Handler().wait(0.5f, punch));
  Handler().StartRoutine(Handler().wait(1.0f, kick));
  Run(0.5f);
  EXPECT_TRUE(punch->Interactable());
  EXPECT_FALSE(kick->Interactable());
  Run(0.5f);
  EXPECT_TRUE(kick->Interactable());
}

TEST_F(AbilityRoutines, FireAndClawsGoLiveAfterTheWindUpAndTheirButtonsAfterTheCoolDown) {
  Load();
  engine::Button* fire = MakeButton("Fire");
  engine::Button* claws = MakeButton("Claws");
  engine::GameObject* point = World().CreateObject("Mouth");
  point->transform().SetPosition({1, 2, 3});
  engine::GameObject* flame = World().CreateTemplate("Flame");
  auto* hitBox = World().CreateObject("Claws Hit Box")->AddComponent<engine::BoxCollider>();
  hitBox->SetTrigger(true);
  hitBox->SetEnabled(false);
  // Counted from here, the claws go live at 0.25 s and their button returns at 1.25 s; the fire
  // goes live at 0.5 s and its button returns at 1.5 s.
  Handler().StartRoutine(Handler().ActivateButton(0.5f, flame, point, 1.0f, fire));
  Handler().StartRoutine(Handler().ActivateClawsButton(0.25f, hitBox, 1.0f, claws));
  // Counted after the template and all the scene objects exist, so the only growth still to come
  // is the copy of the flame.
  const size_t before = World().ObjectCount();

  Run(0.25f);
  EXPECT_TRUE(hitBox->Enabled());
  EXPECT_EQ(World().ObjectCount(), before);
  Run(0.25f);
  // The copy is expected to be a root object and the newest one, which is why it is the last root.
  engine::GameObject* copy = World().Roots().back();
  EXPECT_EQ(World().ObjectCount(), before + 1);
  EXPECT_EQ(copy->Name(), "Flame");
  EXPECT_EQ(copy->transform().Position(), point->transform().Position());
  EXPECT_FALSE(claws->Interactable());
  Run(0.75f);
  EXPECT_TRUE(claws->Interactable()) << "0.25 s wind-up + 1 s cool-down";
  EXPECT_FALSE(fire->Interactable()) << "0.5 s wind-up + 1 s cool-down";
  Run(0.25f);
  EXPECT_TRUE(fire->Interactable());
}

// Claws 1 s after fire: the fire's lock ends both at 1.5 s, so the claws are locked for 0.5 s.
TEST_F(AbilityRoutines, TheFirstAttackLockToEndClearsBothFlags) {
  Load();
  auto* lizard = Object("Lizard").GetComponent<game::LizardController>();
  lizard->FireAttacking = true;
  Handler().StartRoutine(Handler().BoolCheck());
  Run(1.0f);
  lizard->ClawsAttacking = true;
  Handler().StartRoutine(Handler().BoolCheck());
  // Now 1.45 s after the fire began, just short of the end of its lock, so both flags must still
  // be set.
  Run(0.45f);
  EXPECT_TRUE(lizard->FireAttacking);
  EXPECT_TRUE(lizard->ClawsAttacking);
  // At 1.5 s the fire's routine clears both flags. The claws' own routine, started at 1 s, would
  // not have ended until 2.5 s.
  Run(0.05f);
  EXPECT_FALSE(lizard->FireAttacking);
  EXPECT_FALSE(lizard->ClawsAttacking);
}

}  // namespace
}  // namespace player_test
