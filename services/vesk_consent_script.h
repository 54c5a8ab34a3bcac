#pragma once
// The consent dialog of the first scene: asks for the player's consent to personalised ads
// until it is given, starts the ad SDK with the answer and moves on to the splash screen. Once
// the player has agreed ("IsFirsttime" 1) the scene passes straight on at every start.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class Vesk_ConsentScript : public engine::Behaviour {
  ENGINE_TYPE(Vesk_ConsentScript, engine::Behaviour)
 public:
  static constexpr const char* kIsFirsttimeKey = "IsFirsttime";

  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  std::string SplashScreen = "SplashScreen";  // the scene loaded afterwards

  void Yes();
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

  static void Describe(engine::TypeBuilder<Vesk_ConsentScript>& t);

 protected:
  void Start() override;

 private:
  // Starts the ad SDK with the player's answer, hides the dialog and loads the splash screen.
  void MoveOn(bool userConsent);

  engine::Ref<engine::GameObject> dialog;  // the object's first child
};

}  // namespace game
