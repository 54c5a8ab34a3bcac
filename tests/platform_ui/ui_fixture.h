#pragma once
// A canvas of 1920 x 1080 on a screen of the same size, and helpers to place widgets on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace uitest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.SetScreenSize({1920, 1080});
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }
  // A widget at canvas position `min`..`max` (anchored to the lower left corner of its parent).
  engine::GameObject* Widget(const std::string& name, engine::Vector2 min, engine::Vector2 max,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = world.CreateObject(name, parent ? parent : canvasObject);
    o->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, min, max);
    return o;
  }
  engine::Button* ButtonAt(const std::string& name, engine::Vector2 min, engine::Vector2 max,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject* o = Widget(name, min, max, parent);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<engine::Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  engine::World world;
  engine::UiSystem& ui = engine::UiSystem::Of(world);
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace uitest
