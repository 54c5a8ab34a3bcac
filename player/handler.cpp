// The form handler's creation, first start and the character's look on all three forms.
#include "player/handler.h"

#include <string>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "player/aim_n_shoot.h"
#include "player/lizard_controller.h"

namespace game {

// Set in Awake so that the handle is filled before this component's own Start runs. A handler
// created later replaces the earlier one.
void Handler::Awake() { Instance = this; }

// Brings the text, the materials and the minimap into line with the data. The minimap step leaves
// a target that is already set alone.
void Handler::Start() {
  WriteKillsText();
  Changetexture();
  FollowStartingFormOnMinimap();
}

namespace {

// The material set of character `p`, or null (with an error naming the list) when it has none.
template <class T>
const T* ForCharacter(const std::vector<T>& list, int p, const std::string& what) {
  // The sign is tested first because a negative index cast to size_t would become huge. With three
  // entries, 0 to 2 are accepted, while 3 or -1 logs the error and gives null. The pointer leads
  // into the caller's list, so it holds only while that list is unchanged.
  if (p >= 0 && p < static_cast<int>(list.size())) return &list[static_cast<size_t>(p)];
  engine::Log::Error("Changetexture: " + what + " has no entry for character " + std::to_string(p) +
                     " in the inspector !");
  return nullptr;
}

}  // namespace

// Applies the current character's index in three independent passes. A list too short for that
// index is logged and its renderers keep the materials they have, while the other passes still
// run. It is also registered as an operation, so it can run again after the character changes.
void Handler::Changetexture() {
  const int p = GameManager::Instance().CurrentPlayer;
  // 1. The lizard's body: the whole set of entry 1.
  if (Lizard_And_Car_texture.size() < 2) {
    // The size must be checked before entry 1 is indexed. With a single entry the body is skipped,
    // yet the third pass still dresses entry 0.
    engine::Log::Error("Changetexture: Lizard_And_Car_texture needs at least two entries in the inspector !");
  } else if (const materialArray* set =
                 ForCharacter(Lizard_And_Car_texture[1].Materials, p, "Lizard_And_Car_texture[1].Materials")) {
    // The body takes the whole set whatever its material count. If it is also listed in entry 1's
    // `_Rendere`, the third pass dresses it again and has the last word.
    if (engine::SkinnedMeshRenderer* body = _RendererLiazrad.Get()) body->SetMaterials(set->materialsSet);
  }
  // 2. Every robot renderer: the character's one material.
  if (const engine::Material* material = ForCharacter(RobotTexture.MaterialToChange, p, "RobotTexture.MaterialToChange"))
    for (const auto& renderer : RobotTexture._Rendere)
      if (renderer) renderer->SetMaterial(*material);
  // 3. Every lizard and car renderer: the set's first material where it has one, else the set.
  for (size_t e = 0; e < Lizard_And_Car_texture.size(); ++e) {
    const PlayerTextureForothers& entry = Lizard_And_Car_texture[e];
    // The entry's index goes into the message, so for e = 2 the error names
    // "Lizard_And_Car_texture[2].Materials". A set missing from entry 1 is reported by the first
    // pass and again here.
    const materialArray* set =
        ForCharacter(entry.Materials, p, "Lizard_And_Car_texture[" + std::to_string(e) + "].Materials");
    if (!set) continue;
    for (const auto& renderer : entry._Rendere) {
      if (!renderer) continue;
      // With a set of three, a renderer with one material takes only the first, while one with
      // three takes them all. An empty set leaves the one-material renderer as it was.
      if (renderer->MaterialCount() == 1) {
        if (!set->materialsSet.empty()) renderer->SetMaterial(set->materialsSet[0]);
      } else {
        renderer->SetMaterials(set->materialsSet);
      }
    }
  }
}

void PlayerTextureForRobot::Describe(engine::TypeBuilder<PlayerTextureForRobot>& t) {
  t.Field("_Rendere", &PlayerTextureForRobot::_Rendere);
  t.Field("MaterialToChange", &PlayerTextureForRobot::MaterialToChange);
}

// Wrapping the list in a record lets `Materials` be described as a plain list of records, one per
// character.
void materialArray::Describe(engine::TypeBuilder<materialArray>& t) {
  t.Field("materialsSet", &materialArray::materialsSet);
}

void PlayerTextureForothers::Describe(engine::TypeBuilder<PlayerTextureForothers>& t) {
  t.Field("_Rendere", &PlayerTextureForothers::_Rendere);
  t.Field("Materials", &PlayerTextureForothers::Materials);
}

// The fields follow the order of their declaration in the class. `Instance` and `rewardPaid_` are
// left out because they are running state, not content.
void Handler::Describe(engine::TypeBuilder<Handler>& t) {
  t.Field("RobotTexture", &Handler::RobotTexture);
  t.Field("Lizard_And_Car_texture", &Handler::Lizard_And_Car_texture);
  t.Field("_aimNshoot", &Handler::_aimNshoot);
  t.Field("MobileDrage", &Handler::MobileDrage);
  t.Field("MiniMap", &Handler::MiniMap);
  t.Field("Kills", &Handler::Kills);
  t.Field("LevelReward", &Handler::LevelReward);
  t.Field("KillsText", &Handler::KillsText);
  t.Field("healthBar", &Handler::healthBar);
  t.Field("CurrentHealth", &Handler::CurrentHealth);
  t.Field("MaxHealth", &Handler::MaxHealth);
  t.Field("RobotCamera", &Handler::RobotCamera);
  t.Field("LizardCamera", &Handler::LizardCamera);
  t.Field("CarCamera", &Handler::CarCamera);
  t.Field("RobotControls", &Handler::RobotControls);
  t.Field("LizardControls", &Handler::LizardControls);
  t.Field("CarControls", &Handler::CarControls);
  t.Field("Robot_To_Lizard", &Handler::Robot_To_Lizard);
  t.Field("Robot_To_Car", &Handler::Robot_To_Car);
  t.Field("Lizard_To_car", &Handler::Lizard_To_car);
  t.Field("ChangeWait", &Handler::ChangeWait);
  t.Field("Robot_Player", &Handler::Robot_Player);
  t.Field("Lizard_Player", &Handler::Lizard_Player);
  t.Field("Car_Player", &Handler::Car_Player);
  t.Field("RobotPlayerTransformButtons", &Handler::RobotPlayerTransformButtons);
  t.Field("LizardPlayerTransformButtons", &Handler::LizardPlayerTransformButtons);
  t.Field("CarPlayerTransformButtons", &Handler::CarPlayerTransformButtons);
  t.Field("LevelKills", &Handler::LevelKills);
  t.Field("_RendererLiazrad", &Handler::_RendererLiazrad);
  t.Field("Source", &Handler::Source);
  t.Field("ForLizard", &Handler::ForLizard);
  t.Field("ForRobot", &Handler::ForRobot);
  t.Field("_LizardController", &Handler::_LizardController);
  // Buttons reach these operations by their strings, so the uneven spellings "Tranfrom" and
  // "Tranform" are part of the keys and must stay as they are. The timed arrivals are not listed,
  // so they cannot be bound this way.
  t.Operation("Transform_Robot_To_Lizard", &Handler::Transform_Robot_To_Lizard);
  t.Operation("Transform_Lizard_To_Robot", &Handler::Transform_Lizard_To_Robot);
  t.Operation("Transform_To_Car_From_Robot", &Handler::Transform_To_Car_From_Robot);
  t.Operation("Transform_To_Robot_From_Car", &Handler::Transform_To_Robot_From_Car);
  t.Operation("Tranfrom_To_Car_From_Lizard", &Handler::Tranfrom_To_Car_From_Lizard);
  t.Operation("Tranform_To_Lizard_From_car", &Handler::Tranform_To_Lizard_From_car);
  t.Operation("Changetexture", &Handler::Changetexture);
  t.Operation("OnLevelCompleteCondition", &Handler::OnLevelCompleteCondition);
}

ENGINE_REGISTER(Handler);
ENGINE_REGISTER_RECORD(PlayerTextureForRobot);
ENGINE_REGISTER_RECORD(materialArray);
ENGINE_REGISTER_RECORD(PlayerTextureForothers);

}  // namespace game
