// Visibility of renderers to cameras, as the behaviours of their objects hear of it, frame by
// frame and without any graphics device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"
#include "platform/render/renderer.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Filled by the watchers in the order they are called, so the tests can compare order as well as
// content. It is emptied at the start of a test and by Frame().
std::vector<std::string> g_heard;

// Writes what it hears as "name:Visible" / "name:Invisible".
class Watcher : public Behaviour {
  ENGINE_TYPE(Watcher, Behaviour)
 public:
  void OnBecameVisible() override { g_heard.push_back(gameObject().Name() + ":Visible"); }
  void OnBecameInvisible() override { g_heard.push_back(gameObject().Name() + ":Invisible"); }
};

// The camera keeps its default pose, at the origin looking along +Z. A box at z = 10 is therefore
// in view and one at z = -10 is behind it.
class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_heard.clear();
    SystemInfo::SetCurrentScreenMode({1280, 720, 60, false});
    GameObject* c = world.CreateObject("Camera");
    c->SetTag("MainCamera");
    camera = c->AddComponent<Camera>();
  }
  // Puts the renderer and a Watcher on the same object, because the calls reach the behaviours of
  // the renderer's own object. The mesh stays at its default; a test that needs another size
  // changes it before the next Frame().
  GameObject* Seen(const char* name, Vector3 position) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<MeshRenderer>();
    o->AddComponent<Watcher>();
    return o;
  }
  // Steps the world once, then hands back and empties what was heard. Calls made between two
  // frames, for instance directly by SetEnabled, would show up in the next result too.
  std::vector<std::string> Frame() {
    world.Step(1.0f / 60);
    auto heard = g_heard;
    g_heard.clear();
    return heard;
  }
  using Calls = std::vector<std::string>;
  World world;
  Camera* camera = nullptr;
};

// One table: each step and what the watchers hear at the end of its frame.
TEST_F(VisibilityTest, BehavioursHearWhenTheirRendererEntersAndLeavesTheView) {
  // Both pointers are set by the first row. The lambdas capture them by reference, so the later
  // rows see the objects made there.
  GameObject* box = nullptr;
  MeshRenderer* renderer = nullptr;
  struct Row {
    const char* step;
    std::function<void()> act;
    Calls heard;
  };
  // The rows build on each other: each starts from the state the one before it left, so moving or
  // removing one changes what the following ones should hear.
  std::vector<Row> rows = {
      {"placed in front of the camera",
       [&] {
         box = Seen("Box", {0, 0, 10});
         renderer = box->GetComponent<MeshRenderer>();
       },
       {"Box:Visible"}},
      {"still in view: nothing new", [] {}, {}},
      {"moved behind the camera", [&] { box->transform().SetPosition({0, 0, -10}); }, {"Box:Invisible"}},
      {"back in view", [&] { box->transform().SetPosition({0, 0, 10}); }, {"Box:Visible"}},
      {"camera turned away", [&] { camera->transform().SetEulerAngles({0, 180, 0}); }, {"Box:Invisible"}},
      {"camera turned back", [&] { camera->transform().SetEulerAngles({0, 0, 0}); }, {"Box:Visible"}},
      {"renderer disabled", [&] { renderer->SetEnabled(false); }, {"Box:Invisible"}},
      {"renderer enabled again", [&] { renderer->SetEnabled(true); }, {"Box:Visible"}},
      {"object deactivated: its behaviours are off and hear nothing", [&] { box->SetActive(false); }, {}},
      {"object activated again", [&] { box->SetActive(true); }, {"Box:Visible"}},
      {"the only camera disabled", [&] { camera->SetEnabled(false); }, {"Box:Invisible"}},
      {"camera enabled again", [&] { camera->SetEnabled(true); }, {"Box:Visible"}},
      {"destroyed while visible: no call", [&] { world.Destroy(box); }, {}},
  };
  for (auto& row : rows) {
    row.act();
    // The whole list is compared, so an extra call fails a step just as a lacking one does.
    EXPECT_EQ(Frame(), row.heard) << row.step;
  }
  // Looks at the pointer value alone. The last row handed the object to Destroy, so the renderer
  // must not be dereferenced here.
  EXPECT_FALSE(renderer == nullptr);
}

// The side camera stands 20 units from the box. Two cameras see the box in the first frame, yet
// there is one call: visibility is one state per renderer, not one per camera.
TEST_F(VisibilityTest, AnyCameraCountsAndOnlyTheLastOneLosingItMakesItInvisible) {
  GameObject* side = world.CreateObject("Side camera");
  side->transform().SetPosition({20, 0, 10});
  side->transform().SetEulerAngles({0, -90, 0});  // looking along -X, at the box
  Camera* sideCamera = side->AddComponent<Camera>();
  GameObject* box = Seen("Box", {0, 0, 10});
  EXPECT_EQ(Frame(), Calls{"Box:Visible"});
  camera->SetEnabled(false);
  EXPECT_EQ(Frame(), Calls{}) << "the side camera still sees it";
  sideCamera->SetEnabled(false);
  EXPECT_EQ(Frame(), Calls{"Box:Invisible"});
  EXPECT_FALSE(box->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(VisibilityTest, BoundsFollowScaleAndMeshSoAPartlyVisibleObjectCounts) {
  // Centre outside the view to the right, but a wide plane reaches into it.
  GameObject* wide = Seen("Wide", {16, 0, 10});
  // Half of the plane's width lies on either side of x = 16, so it spans 11 to 21. The mesh is set
  // before the first frame, so the bounds tested in that frame already include it.
  wide->GetComponent<MeshRenderer>()->Mesh = PrimitiveMesh::Plane;  // 10 x 10
  GameObject* narrow = Seen("Narrow", {16, 0, 10});
  // Shares its centre with the wide plane, so size alone explains why one is heard and this one is
  // not.
  narrow->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  GameObject* stretched = Seen("Stretched", {-16, 0, 10});
  stretched->transform().SetLocalScale({20, 1, 1});
  EXPECT_EQ(Frame(), (Calls{"Wide:Visible", "Stretched:Visible"}));
}

// Two enabled watchers on the box give two equal entries. The disabled third one and the child's
// watcher would each add another if they were called.
TEST_F(VisibilityTest, EveryEnabledBehaviourOfTheObjectHearsItButNotDisabledOnesOrOtherObjects) {
  GameObject* box = Seen("Box", {0, 0, 10});
  Watcher* second = box->AddComponent<Watcher>();
  box->AddComponent<Watcher>()->SetEnabled(false);
  GameObject* child = world.CreateObject("Child", box);
  child->AddComponent<Watcher>();  // no renderer of its own
  EXPECT_EQ(Frame(), (Calls{"Box:Visible", "Box:Visible"}));
  // Switched off while the box is visible, so this watcher also misses the later Invisible call
  // and one entry remains.
  second->SetEnabled(false);
  box->transform().SetPosition({0, 0, -10});
  EXPECT_EQ(Frame(), Calls{"Box:Invisible"});
}

TEST_F(VisibilityTest, WithoutAnyCameraNothingIsVisible) {
  camera->gameObject().SetActive(false);
  GameObject* box = Seen("Box", {0, 0, 10});
  EXPECT_EQ(Frame(), Calls{});
  EXPECT_FALSE(box->GetComponent<MeshRenderer>()->IsVisible());
  ASSERT_NE(world.GetSystem<RenderScene>(), nullptr) << "made by the first renderer or camera";
  // The renderer is listed although no camera sees it: being registered and being visible are
  // separate things.
  EXPECT_EQ(world.GetSystem<RenderScene>()->Renderers().size(), 1u);
}

}  // namespace

// Stands outside the unnamed namespace, whose names can still be used from the enclosing scope of
// the same source file.
ENGINE_REGISTER(Watcher);
