// Bodies drawn between physics steps: a body moving at a steady speed is drawn moving the same
// distance every frame whatever the frame rate, while logic still reads the stepped pose; what
// it carries is drawn with it, and a body that code moves is drawn where code put it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

constexpr float kSpeed = 6;  // m/s along x

struct Moving {
  World world;
  GameObject* body = nullptr;
  MeshRenderer* shell = nullptr;  // on a child, half a metre ahead of the body

  Moving() {
    body = world.CreateObject("Body");
    auto* rb = body->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    GameObject* child = world.CreateObject("Shell", body);
    child->transform().SetLocalPosition(Vector3(0.5f, 0, 0));
    shell = child->AddComponent<MeshRenderer>();
    world.Step(0);  // awake and in the simulation
    rb->SetVelocity(Vector3(kSpeed, 0, 0));
  }
  float DrawnX() const {
    std::vector<MeshDraw> draws;
    shell->CollectDraws(draws);
    return draws.at(0).model[3].x - 0.5f;
  }
};

struct Rate {
  const char* name;
  float frameSeconds;
};

class SmoothDrawing : public ::testing::TestWithParam<Rate> {};

TEST_P(SmoothDrawing, AdvancesEvenlyEveryFrameWhileLogicReadsTheSteps) {
  const float dt = GetParam().frameSeconds;
  Moving m;
  const float step = m.world.clock().FixedDeltaTime();
  // The first step starts the interpolation; from then on every frame moves the same.
  for (int i = 0; i < 6; ++i) m.world.Step(dt);
  float last = m.DrawnX();
  for (int frame = 0; frame < 40; ++frame) {
    m.world.Step(dt);
    const float drawn = m.DrawnX();
    EXPECT_NEAR(drawn - last, kSpeed * dt, 2e-3f) << "frame " << frame;
    last = drawn;
    // Logic: a whole number of steps.
    const float stepped = m.body->transform().Position().x / (kSpeed * step);
    EXPECT_NEAR(stepped, std::round(stepped), 1e-2f) << "frame " << frame;
    // Drawn one step behind the clock, never ahead of the stepped pose.
    EXPECT_LE(drawn, m.body->transform().Position().x + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SmoothDrawing,
                         ::testing::Values(Rate{"Display60", 1.0f / 60}, Rate{"Display144", 1.0f / 144},
                                           Rate{"Display30", 1.0f / 30}, Rate{"Display75", 1.0f / 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothDrawingOfAMovedBody, DrawsItWhereCodePutItWithoutSliding) {
  Moving m;
  const float dt = 1.0f / 60;
  for (int i = 0; i < 10; ++i) m.world.Step(dt);
  // Between frames (as a respawn would): drawn there at once, not on the way from the old place.
  const float to = m.body->transform().Position().x + 100;
  m.body->transform().SetPosition(Vector3(to, 0, 0));
  EXPECT_FLOAT_EQ(m.DrawnX(), to);
  m.world.Step(dt);
  EXPECT_GE(m.DrawnX(), to - 1e-3f);
  EXPECT_LE(m.DrawnX(), to + 2 * kSpeed * dt);
  // Then evenly again, from the new place.
  for (int i = 0; i < 2; ++i) m.world.Step(dt);
  float last = m.DrawnX();
  for (int frame = 0; frame < 10; ++frame) {
    m.world.Step(dt);
    EXPECT_NEAR(m.DrawnX() - last, kSpeed * dt, 2e-3f) << "frame " << frame;
    last = m.DrawnX();
  }
}

// Bodies coming and going around one that moves: it is drawn evenly throughout, and one that
// came back is drawn from where it is.
TEST(SmoothDrawingOfBodiesThatComeAndGo, LeavesTheOthersDrawnEvenly) {
  Moving m;
  const float dt = 1.0f / 60;
  std::vector<GameObject*> others;
  for (const char* name : {"A", "B", "C"}) {
    others.push_back(m.world.CreateObject(name));
    others.back()->AddComponent<RigidBody>()->SetUseGravity(false);
  }
  for (int i = 0; i < 6; ++i) m.world.Step(dt);
  float last = m.DrawnX();
  for (int frame = 0; frame < 12; ++frame) {
    // The moving body is tracked first; each one that goes ahead of it in the list moves others.
    if (frame == 2) m.body->SetActive(false), m.body->SetActive(true);
    if (frame == 4) others[0]->SetActive(false);
    if (frame == 6) m.world.Destroy(others[1]);
    if (frame == 8) others[0]->SetActive(true);
    m.world.Step(dt);
    if (frame == 2) {
      last = m.DrawnX();  // drawn from where it was when it came back
      continue;
    }
    EXPECT_NEAR(m.DrawnX() - last, kSpeed * dt, 2e-3f) << "frame " << frame;
    last = m.DrawnX();
  }
}

}  // namespace
