#pragma once
// The form handler of the gameplay scene. It owns the player's three forms (robot, lizard, car)
// and switches between them in timed transformations: the form left is deactivated, a
// transformation model plays in its place for `ChangeWait` seconds, and the form reached is
// activated where the model stands, with its camera rig, controls and transformation buttons.
// It also keeps the level's kill tally, the player's health shared by all three forms, and hosts
// the attack routines of the robot and the lizard so that they finish even when the form that
// started them is switched away. Everything else reaches it through `Handler::Instance`.
//
// The form is not stored: it is the set of active objects. At rest exactly one form, its camera
// rig, controls and buttons are active and no model is; `MobileDrage` is active exactly while the
// car is the form. During a transformation only the model and the camera rig being left are.
#include <initializer_list>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class LizardController;
class aimNshoot;

// The robot's renderers and one material per character index. Any renderer can be dressed: a
// character's group renderer, or the mesh renderer of one of its parts.
struct PlayerTextureForRobot {
  ENGINE_RECORD(PlayerTextureForRobot)
  std::vector<engine::Ref<engine::Renderer>> _Rendere;
  std::vector<engine::Material> MaterialToChange;

  static void Describe(engine::TypeBuilder<PlayerTextureForRobot>& t);
};

// One character's material set for a renderer group.
struct materialArray {
  ENGINE_RECORD(materialArray)
  std::vector<engine::Material> materialsSet;

  static void Describe(engine::TypeBuilder<materialArray>& t);
};

// A renderer group of the lizard or the car, with one material set per character index.
struct PlayerTextureForothers {
  ENGINE_RECORD(PlayerTextureForothers)
  std::vector<engine::Ref<engine::Renderer>> _Rendere;
  std::vector<materialArray> Materials;

  static void Describe(engine::TypeBuilder<PlayerTextureForothers>& t);
};

class Handler : public engine::Behaviour {
  ENGINE_TYPE(Handler, engine::Behaviour)
 public:
  // Set with the scene content, in this order.
  PlayerTextureForRobot RobotTexture;
  // Entry 1 also dresses the lizard's body `_RendererLiazrad`.
  std::vector<PlayerTextureForothers> Lizard_And_Car_texture;
  // The handler of the running gameplay scene: the latest one created. A handle, so it reads as
  // empty once that scene is gone.
  static inline engine::Ref<Handler> Instance;
  engine::Ref<aimNshoot> _aimNshoot;  // the robot's swipe turning, off while it is away
  engine::Ref<engine::GameObject> MobileDrage;  // touch-drag layer of the car
  engine::Ref<engine::Minimap> MiniMap;  // follows the active form
  int Kills = 0;
  int LevelReward = 0;  // base coins for the kill target; holds the paid amount once paid
  engine::Ref<engine::Text> KillsText;
  engine::Ref<engine::Image> healthBar;
  float CurrentHealth = 0;
  float MaxHealth = 0;
  engine::Ref<engine::GameObject> RobotCamera;
  engine::Ref<engine::GameObject> LizardCamera;
  engine::Ref<engine::GameObject> CarCamera;
  engine::Ref<engine::GameObject> RobotControls;
  engine::Ref<engine::GameObject> LizardControls;
  engine::Ref<engine::GameObject> CarControls;
  engine::Ref<engine::GameObject> Robot_To_Lizard;  // transformation models, each with an
  engine::Ref<engine::GameObject> Robot_To_Car;     // animation graph playing "Forward" one way
  engine::Ref<engine::GameObject> Lizard_To_car;    // and "Backwards" the other
  float ChangeWait = 0;  // seconds of game time a transformation model plays
  engine::Ref<engine::GameObject> Robot_Player;
  engine::Ref<engine::GameObject> Lizard_Player;
  engine::Ref<engine::GameObject> Car_Player;
  engine::Ref<engine::GameObject> RobotPlayerTransformButtons;
  engine::Ref<engine::GameObject> LizardPlayerTransformButtons;
  engine::Ref<engine::GameObject> CarPlayerTransformButtons;
  // Kill target of level n is entry n - 1; kNoKillTarget where the level has none (its kills
  // are counted and shown alone, and pay nothing).
  std::vector<int> LevelKills;
  static constexpr int kNoKillTarget = -1;
  engine::Ref<engine::SkinnedMeshRenderer> _RendererLiazrad;
  engine::Ref<engine::AudioSource> Source;
  engine::AudioClipRef ForLizard;  // every transformation with the lizard in it
  engine::AudioClipRef ForRobot;   // robot to car and back
  engine::Ref<LizardController> _LizardController;

  // Transformations, bound to the transformation buttons of the form that is left.
  void Transform_Robot_To_Lizard();
  void Transform_Lizard_To_Robot();
  void Transform_To_Car_From_Robot();
  void Transform_To_Robot_From_Car();
  void Tranfrom_To_Car_From_Lizard();
  void Tranform_To_Lizard_From_car();
  // Their arrivals, run on the handler after `ChangeWait`.
  engine::Routine Wait_Transform_To_Lizard_From_Robot();
  engine::Routine Wait_Transform_To_Robot_From_Lizard();
  engine::Routine Wait_Transform_To_Car_From_Robot();
  engine::Routine wait_Transform_To_Robot_From_Car();
  engine::Routine Wait_Tranfrom_To_Car_From_Lizard();
  engine::Routine Wait_Tranform_To_Lizard_From_car();

  // Dresses the three forms in the chosen character's materials.
  void Changetexture();

  // Kill tally: one call per enemy death.
  void OnLevelCompleteCondition();
  // The level's kill target, or null when `LevelKills` has no entry for the running level.
  const int* KillTarget() const;

  // Attack routines the player's forms start on the handler.
  engine::Routine wait(float TimeToActivateButtons, engine::Ref<engine::Button> ActiaveButton);
  engine::Routine ActivateButton(float AnimWait, engine::Ref<engine::GameObject> Prefab,
                                 engine::Ref<engine::GameObject> Point, float ButtonActivateTime,
                                 engine::Ref<engine::Button> FireAttack);
  engine::Routine ActivateClawsButton(float ClawsAnimWait, engine::Ref<engine::Collider> Col, float ButtonActivateTime,
                                      engine::Ref<engine::Button> ClawsAttackButton);
  engine::Routine BoolCheck();

  static void Describe(engine::TypeBuilder<Handler>& t);

 protected:
  void Awake() override;
  void Start() override;

 private:
  using Objects = std::initializer_list<engine::Ref<engine::GameObject>>;
  struct Switch {
    engine::Ref<engine::GameObject> object;
    bool active;
  };

  // The first half of a transformation: `model` takes the place of `form`, `deactivated` (the
  // form last) go, the model comes and plays `parameter`, the sound plays.
  void Leave(engine::GameObject* form, const engine::Ref<engine::GameObject>& model, Objects deactivated,
             const char* parameter, const engine::AudioClipRef& sound, Objects deactivatedAfterModel = {});
  // The second half: `form` (raised by `rise`) and its camera rig take the model's place, the
  // objects are switched in order and the minimap follows the form.
  void Arrive(const engine::Ref<engine::GameObject>& form, const engine::Ref<engine::GameObject>& camera,
              const engine::Ref<engine::GameObject>& model, float rise, std::initializer_list<Switch> switches);
  // The robot back: swipe turning returns a second later.
  engine::Routine SwipeBackAfterArrival();
  void SetSwipe(bool on);
  void FollowOnMinimap(const engine::Ref<engine::GameObject>& form);
  // At first start, a minimap without a target follows the form the level starts with.
  void FollowStartingFormOnMinimap();

  void WriteKillsText();

  bool rewardPaid_ = false;
};

}  // namespace game
