/*
 * Gives tests of the player's forms a fresh world and ways to observe it. Load picks the level and
 * character, builds the scene from the JSON fixture, gives the models their graphs and runs one
 * frame; the other helpers use that world, so Load has to come first. Probes and the watching
 * controller record what happens while a test runs. The run state, the save data and the event
 * list are shared beyond one fixture, so they are reset around each test.
 */
#include "tests/player/forms_scene.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/anim/anim_graph.h"
#include "platform/anim/animator.h"
#include "platform/core/run_state.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/storage/data_folder.h"
#include "player/player_messages.h"

namespace player_test {

// One list for all probes, so events of different objects keep their common order. It outlives the
// worlds and has to be cleared by the fixture.
std::vector<std::string>& ActivityProbe::Events() {
  static std::vector<std::string> events;
  return events;
}
ENGINE_REGISTER(ActivityProbe);

// Reads the save file during the call, so the record proves whether coins were saved before the
// report. With exceptions off, a missing or unreadable file parses to a non-object and gives
// "none".
void WatchingLevelController::OnLevelCheck(int reasonIndex) {
  std::ifstream saved(game::Vesk_SaveLoad::GetSavePath());
  const nlohmann::json file = nlohmann::json::parse(saved, nullptr, false);
  const std::string coins = file.is_object() && file.contains("Coins") ? file["Coins"].dump() : "none";
  calls.push_back("OnLevelCheck " + std::to_string(reasonIndex) + " (saved coins " + coins + ")");
}
ENGINE_REGISTER(WatchingLevelController);

namespace {

// ActiveSet returns names in this order, so expected lists must follow it.
const char* const kTracked[] = {"Robot",          "Lizard",        "Car",           "Robot Camera",   "Lizard Camera",
                                "Car Camera",     "Robot Controls", "Lizard Controls", "Car Controls", "Robot Buttons",
                                "Lizard Buttons", "Car Buttons",   "Mobile Drag",   "Robot To Lizard", "Robot To Car",
                                "Lizard To Car"};

// A transformation model: one state per end, "Forward" leads one way and "Backwards" the other.
std::shared_ptr<const engine::AnimGraph> ModelGraph() {
  auto graph = std::make_shared<engine::AnimGraph>();
  graph->parameters = {{game::kForward, engine::AnimParameterType::Bool, 0},
                       {game::kBackwards, engine::AnimParameterType::Bool, 0}};
  engine::AnimLayer layer;
  layer.name = "Base";
  engine::AnimState start, forward, backwards;
  start.name = "Start";
  forward.name = "Forward";
  backwards.name = "Backwards";
  // Only the start state has transitions; once in either end state, a model stays there.
  start.transitions = {{"Forward", {{game::kForward, engine::ConditionMode::If, 0}}},
                       {"Backwards", {{game::kBackwards, engine::ConditionMode::If, 0}}}};
  layer.states = {start, forward, backwards};
  graph->layers = {layer};
  return graph;
}

std::string ReadFixture() {
  std::ifstream in(std::string(PLAYER_TEST_DIR) + "/forms_fixture.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Depth first, the object itself before its children; the first match wins, and null means none.
engine::GameObject* FindAnywhere(engine::GameObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (engine::GameObject* child : root.Children())
    if (engine::GameObject* found = FindAnywhere(*child, name)) return found;
  return nullptr;
}

}  // namespace

FormsScene::FormsScene() {
  engine::RunState::Reset();
  // Set before the new save is started, so that the storage already points at the temporary
  // folder.
  engine::DataFolder::SetOverride(folder.Path());
  game::SaveData::StartNew();
  Events().clear();
}

FormsScene::~FormsScene() {
  // The world goes first, so anything its probes write on the way out is cleared too.
  world_.reset();
  Events().clear();
  engine::RunState::Reset();
}

void FormsScene::Load(int level, int character) {
  // Set before the scene is loaded, so its components find the chosen level and character when
  // they start.
  game::GameManager::Instance().CurrentLevel = level;
  game::GameManager::Instance().CurrentPlayer = character;
  world_.reset();
  world_ = std::make_unique<engine::World>();
  world_->MakeCurrent();
  engine::Content::ResetProblemCount();
  ASSERT_TRUE(engine::Content::LoadSceneText(*world_, ReadFixture(), "forms_fixture.json"));
  ASSERT_EQ(engine::Content::ProblemCount(), 0) << testing::PrintToString(log.Texts());
  for (const char* model : {"Robot To Lizard", "Robot To Car", "Lizard To Car"})
    Object(model).GetComponent<engine::Animator>()->SetGraph(ModelGraph());
  // Both pointers belong to the world and are replaced with it at the next Load.
  handler_ = Object("Handler").GetComponent<game::Handler>();
  controller_ = Object("GameController").GetComponent<WatchingLevelController>();
  world_->Step(kFrame);
  Events().clear();
}

void FormsScene::Run(float seconds) {
  // The small margin absorbs float rounding: 0.1 s gives two frames of 0.05 s, and 0.12 s gives
  // three.
  for (float passed = 0; passed < seconds - 1e-4f; passed += kFrame) world_->Step(kFrame);
}

engine::GameObject& FormsScene::Object(const std::string& name) const {
  for (engine::GameObject* root : world_->Roots())
    if (engine::GameObject* found = FindAnywhere(*root, name)) return *found;
  // Marks the test as failed without stopping it; the first root is returned only to have a valid
  // reference.
  ADD_FAILURE() << "no object " << name;
  return *world_->Roots().front();
}

std::vector<std::string> FormsScene::ActiveSet() const {
  std::vector<std::string> active;
  for (const char* name : kTracked)
    if (Object(name).ActiveSelf()) active.push_back(name);
  return active;
}

}  // namespace player_test
