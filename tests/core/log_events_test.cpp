// Analytics events reach the log as one line each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics_bootstrap.h"
#include "core/log_events.h"
#include "core/vesk_demo.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace core_test {
namespace {

// Each expected line is the scene, five equals signs, the identifier, six equals signs and the
// value. With all three texts empty only the 5 + 6 = 11 signs remain, so an event with nothing in
// it still gets its line.
TEST(LogEvents, WritesOneInformationLinePerEvent) {
  struct Case {
    const char* scene;
    const char* identifier;
    const char* value;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{
           {"main_menu_started", "main_menu_started", "started", "main_menu_started=====main_menu_started======started"},
           {"gameplay_12_started", "gameplay_12_started", "12", "gameplay_12_started=====gameplay_12_started======12"},
           {"store_closed", "store_closed", "", "store_closed=====store_closed======"},
           {"", "", "", "==========="},
       }) {
    // The capture is made anew for each row, so its entries hold that row's event alone, and
    // comparing the whole list also fails on a second line.
    engine::LogCapture log;
    game::LogEvents::Instance().Event(c.scene, c.identifier, c.value);
    EXPECT_EQ(log.Entries(), (std::vector<engine::LogEntry>{{engine::LogLevel::Info, c.line}}));
  }
}

TEST(LogEvents, SceneComponentsCanBeAddedByName) {
  engine::World world;
  engine::LogCapture log;
  engine::GameObject* object = world.CreateObject("Analytics");
  for (const char* type : {"AnalyticsBootstrap", "VeskDemo"}) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    ASSERT_NE(info, nullptr) << type;
    EXPECT_NE(object->AddComponent(*info), nullptr) << type;
  }
  // Neither adding the components nor the first step may write to the log.
  world.Step(0.02f);
  EXPECT_NE(object->GetComponent<game::AnalyticsBootstrap>(), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace core_test
