#include "app/layout_check.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>

#include "core/game_manager.h"
#include "enemies/enemy_health_bar.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/packages/ads/ads_system.h"
#include "platform/packages/ads/ui_ad_presenter.h"
#include "platform/packages/rewards/rewards_system.h"
#include "platform/render/camera.h"
#include "platform/render/screen_layout.h"
#include "platform/scene/content.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kMenuSettle = 1.0f;
constexpr float kSettle = 3.5f;      // seconds a scene plays before it is looked at (the
                                     // introduction's OK shows after 3)
constexpr float kLater = 6.0f;       // and a level once more, when its start is over
constexpr float kFormChange = 4.0f;  // a transformation and the arrival of the new form
constexpr int kLevels = 6;
constexpr const char* kIntroOk = "Intro/Panel/OK";
// Scenes of the engine's own, not of the game.
const std::set<std::string> kNotGame = {"Demo", "Showcase", "Transformations", "Packages"};
// The player's forms show their buttons and controls one form at a time: they are checked by
// changing form, not by opening each set of buttons.
const std::set<std::string> kPlayedNotOpened = {"Characters"};
// A level's introduction shows once, alone at its start, and is looked at then.
const std::set<std::string> kShownOnce = {"Intro"};
// The marker of the objective is drawn over the place it points at.
constexpr const char* kObjectiveMarker = "Objective Marker";
// What the ad service draws by itself: its banners and its marks over their hosts come and go
// with the ads, not as panels.
// The rewards button shows in the scenes the rewards settings name, and the objective marker
// while there is an objective to point at.
const std::set<std::string> kNotPanels = {"Ad Banners/Banner", "Icon Ad", "Native Ad", "Rewards Button/Rewards Button",
                                          "Objective Marker/Marker"};

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {720, 1280}, {2400, 1080}};

void Step(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
}

// A full-screen ad is closed as a player closes it.
void CloseAds(engine::World& world) {
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* close = world.Find("Ad Overlay/Full Screen Ad/Close");
    if (!close || !close->ActiveInHierarchy()) return;
    if (auto* button = close->GetComponent<engine::Button>()) button->Click();
    Step(world, 0.2f);
  }
}

bool UnderCanvas(const engine::GameObject& o) {
  for (const engine::GameObject* p = &o; p; p = p->Parent())
    if (p->GetComponent<engine::Canvas>()) return true;
  return false;
}

bool HoldsCanvas(const engine::GameObject& o) { return o.GetComponentInChildren<engine::Canvas>(true) != nullptr; }

bool HoldsPressable(const engine::GameObject& o) {
  return !o.GetComponentsInChildren<engine::Button>(true).empty() ||
         o.GetComponentInChildren<engine::PointerHandler>(true) != nullptr;
}

const engine::RectTransform* RectOf(const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>(); }

bool SamePlace(const engine::GameObject& a, const engine::GameObject& b) {
  const engine::RectTransform* ra = RectOf(a);
  const engine::RectTransform* rb = RectOf(b);
  if (!ra || !rb) return !ra && !rb;
  return ra->anchorMin == rb->anchorMin && ra->anchorMax == rb->anchorMax && ra->offsetMin == rb->offsetMin &&
         ra->offsetMax == rb->offsetMax;
}

// Hidden panels under `root`: objects switched off whose parent is shown, on a canvas or
// holding one, with something to show.
void FindPanels(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  if (kPlayedNotOpened.count(o.Name()) && !o.Parent()) return;
  for (engine::GameObject* child : o.Children()) {
    if (kNotPanels.count(child->Name()) || kNotPanels.count(child->Path())) continue;
    if (!child->ActiveSelf()) {
      if ((UnderCanvas(*child) || HoldsCanvas(*child)) && child->GetComponentInChildren<engine::Graphic>(true))
        out.push_back(child);
      continue;
    }
    FindPanels(*child, out);
  }
}

std::vector<engine::GameObject*> FindPanels(engine::World& world) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* root : world.Roots()) {
    if (kPlayedNotOpened.count(root->Name()) || kShownOnce.count(root->Name())) continue;
    if (!root->ActiveSelf()) {
      if (HoldsCanvas(*root)) out.push_back(root);
      continue;
    }
    FindPanels(*root, out);
  }
  return out;
}

// Health bars over the characters in the world, where the camera shows them.
std::vector<engine::ScreenLayoutRules::Area> WorldBars(engine::World& world) {
  std::vector<engine::ScreenLayoutRules::Area> out;
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return out;
  const engine::ScreenMode& screen = engine::SystemInfo::CurrentScreenMode();
  const engine::Vector3 right = camera->transform().Right();
  for (game::EnemyHealthBar* bar : world.FindObjectsOfType<game::EnemyHealthBar>()) {
    if (!bar->IsActiveAndEnabled()) continue;
    const engine::Vector3 at = bar->transform().Position();
    const engine::Vector3 a = camera->WorldToScreenPoint(at - right * (bar->Width * 0.5f) + engine::Vector3{0, 0.1f, 0});
    const engine::Vector3 b = camera->WorldToScreenPoint(at + right * (bar->Width * 0.5f) - engine::Vector3{0, 0.1f, 0});
    if (a.z <= 0 || b.z <= 0) continue;
    engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (r.x + r.width < 0 || r.y + r.height < 0 || r.x > screen.width || r.y > screen.height) continue;
    out.push_back({bar->gameObject().Path(), r});
  }
  return out;
}

class Checker {
 public:
  explicit Checker(engine::World& world) : world_(world) {}

  int Faults() const { return faults_; }
  int States() const { return states_; }

  // The screen as it is, then with each hidden panel opened in turn (and the panels inside it).
  // With `worldBars` false the health bars over the characters are not looked at: in the middle
  // of a fight they go wherever the fighters go.
  void Look(const std::string& scene, const Size& size, bool panels = true, bool worldBars = true) {
    worldBars_ = worldBars;
    Report(scene, size, "");
    if (!panels) return;
    for (engine::GameObject* panel : FindPanels(world_)) Open(*panel, scene, size, 0);
  }

 private:
  void Open(engine::GameObject& panel, const std::string& scene, const Size& size, int depth) {
    // Siblings in the same place holding controls too are the panel's alternatives: hidden
    // while it shows.
    std::vector<engine::GameObject*> hidden;
    if (engine::GameObject* parent = panel.Parent())
      for (engine::GameObject* sibling : parent->Children())
        if (sibling != &panel && sibling->ActiveSelf() && SamePlace(*sibling, panel) && HoldsPressable(*sibling) &&
            HoldsPressable(panel) && RectOf(panel)) {
          sibling->SetActive(false);
          hidden.push_back(sibling);
        }
    panel.SetActive(true);
    std::vector<engine::CanvasGroup*> shown;
    for (engine::CanvasGroup* group : panel.GetComponentsInChildren<engine::CanvasGroup>())
      if (group->Alpha() <= 0) {
        group->Show(true);
        shown.push_back(group);
      }
    Report(scene, size, panel.Path());
    if (depth == 0) {
      std::vector<engine::GameObject*> inner;
      FindPanels(panel, inner);
      for (engine::GameObject* o : inner) Open(*o, scene, size, depth + 1);
    }
    for (engine::CanvasGroup* group : shown) group->Show(false);
    panel.SetActive(false);
    for (engine::GameObject* o : hidden) o->SetActive(true);
  }

  void Report(const std::string& scene, const Size& size, const std::string& opened) {
    engine::ScreenLayoutRules rules;
    rules.keepVisible = [](const engine::GameObject& o) {
      return o.Name() == "Health Bar" || o.Name() == "Instruction";
    };
    ++states_;
    if (worldBars_) rules.keepClear = WorldBars(world_);
    rules.marksTheWorld = [](const engine::GameObject& o) {
      for (const engine::GameObject* p = &o; p; p = p->Parent())
        if (!p->Parent() && p->Name() == kObjectiveMarker) return true;
      return false;
    };
    for (const std::string& fault : engine::CheckScreenLayout(engine::UiSystem::Of(world_), rules)) {
      const std::string where = scene + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
      const std::string line = where + (opened.empty() ? "" : " with " + opened + " open") + ": " + fault;
      if (!seen_.insert(where + ": " + fault).second) continue;
      std::printf("screen layout: %s\n", line.c_str());
      ++faults_;
    }
  }

  engine::World& world_;
  std::set<std::string> seen_;
  int faults_ = 0;
  int states_ = 0;
  bool worldBars_ = true;
};

// Each form of the player in turn, by its own transformation buttons.
void PlayForms(engine::World& world, Checker& checker, const std::string& scene, const Size& size) {
  const char* changes[][2] = {{"Characters/Player/HUD/Robot Buttons/To Lizard", "as the lizard"},
                              {"Characters/Player/HUD/Lizard Buttons/To Car", "as the car"}};
  for (const auto& change : changes) {
    engine::GameObject* o = world.Find(change[0]);
    engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button || !o->ActiveInHierarchy()) return;
    button->Click();
    Step(world, kFormChange);
    CloseAds(world);
    // The dialogs were opened over the robot; the other forms' controls are hidden now, not panels.
    checker.Look(scene + " " + change[1], size, false, false);
  }
}

}  // namespace

int RunLayoutCheck() {
  // A fresh save in a folder of its own, the ads and rewards drawn as widgets, a quiet log.
  std::string folder = (std::filesystem::temp_directory_path() / "shiftbot-layout-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  engine::DataFolder::SetOverride(folder);
  engine::Application::SetHeadless(true);
  engine::Log::SetEchoToStderr(false);

  engine::World world;
  if (!engine::Content::LoadProject(world)) return 1;
  engine::ads::AdsSystem::Of(world).InstallLocal(engine::ads::LoadAdSettings(),
                                                 std::make_unique<engine::ads::UiAdPresenter>(world));
  engine::rewards::RewardsSystem::Of(world).ShowPanelInWidgets();

  Checker checker(world);
  int looked = 0;
  for (const Size& size : kSizes) {
    engine::ScreenMode mode;
    mode.width = size.width;
    mode.height = size.height;
    engine::SystemInfo::SetCurrentScreenMode(mode);
    engine::UiSystem::Of(world).SetScreenSize({float(size.width), float(size.height)});
    for (const std::string& scene : world.scenes().Names()) {
      if (kNotGame.count(scene)) continue;
      const int levels = scene == "GamePlay" ? kLevels : 1;
      for (int level = 1; level <= levels; ++level) {
        const std::string name = scene == "GamePlay" ? "level " + std::to_string(level) : scene;
        game::GameManager::Instance().CurrentLevel = level;
        world.scenes().LoadScene(scene);
        world.scenes().SwitchIfPending();
        // A menu is looked at soon (the splash screen moves on by itself); a level once its
        // introduction's OK shows.
        Step(world, scene == "GamePlay" ? kSettle : kMenuSettle);
        CloseAds(world);
        // A level's start is looked at as it is, its introduction up; its dialogs once the
        // introduction is put away.
        checker.Look(name, size, scene != "GamePlay");
        if (scene == "GamePlay") {
          // The introduction read and put away, as a player does, and the level played on.
          if (engine::GameObject* ok = world.Find(kIntroOk); ok && ok->ActiveInHierarchy())
            if (auto* button = ok->GetComponent<engine::Button>()) button->Click();
          Step(world, kLater - kSettle);
          CloseAds(world);
          checker.Look(name + " later", size);
          PlayForms(world, checker, name, size);
        }
        ++looked;
      }
    }
  }
  std::fprintf(stderr, "layout check: %d screens, %d states with their panels, %d fault%s\n", looked,
               checker.States(), checker.Faults(), checker.Faults() == 1 ? "" : "s");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return checker.Faults();
}

}  // namespace app
