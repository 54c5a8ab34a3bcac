#pragma once
// A world stepped in frames of one physics step each, with input, a followed target and the
// main camera carrying the follow camera.
#include <gtest/gtest.h>

#include "camera/smooth_camera_advanced.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace camera_test {

class CameraWorld : public ::testing::Test {
 public:
  static constexpr float kStep = 0.02f;

  CameraWorld() {
    world.MakeCurrent();
    world.clock().SetFixedDeltaTime(kStep);
  }
  // The main camera with a follow camera of default settings, following a target at `at`.
  game::SmoothCameraAdvanced& FollowCamera(engine::Vector3 at = {0, 0, 0}) {
    target = world.CreateObject("Target");
    target->transform().SetPosition(at);
    camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    follow = camera->AddComponent<game::SmoothCameraAdvanced>();
    follow->SetTarget(target);
    return *follow;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  engine::World world;
  engine::InputSystem& input = engine::InputSystem::Of(world);
  engine::GameObject* target = nullptr;
  engine::GameObject* camera = nullptr;
  game::SmoothCameraAdvanced* follow = nullptr;
};

}  // namespace camera_test
