// Scenario scripts: what a script file may hold, and how a bad one is refused before it runs.
#include "platform/scene/script_player.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "tests/support/hostile_json.h"

namespace engine {
namespace {

TEST(ScriptPlayer, HostileTextsAreRefusedWithTheirPlace) {
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    World world;
    ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
    LogCapture log;
    const bool loaded = script.LoadText(row.text, "s.json");
    if (row.text == "[]") {  // an empty list of actions is a script that does nothing
      EXPECT_TRUE(loaded);
      continue;
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    const std::string error = log.Texts(LogLevel::Error)[0];
    if (row.reads == testing_support::Reads::Problem)
      EXPECT_EQ(error.rfind("Script s.json is not valid JSON: line ", 0), 0u) << error;
    else
      EXPECT_EQ(error, "Script s.json is not a JSON list of actions");
  }
}

}  // namespace
}  // namespace engine
