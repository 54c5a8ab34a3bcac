// Reading the ad SDK's settings: every setting, each kind of bad item (warned about and left
// out), a file that is missing or not JSON (warned about, defaults), and the game's own file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/packages/ads/ad_settings.h"
#include "tests/support/temp_content.h"
#include "tests/support/hostile_json.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::ads::AdKind;
using engine::ads::AdSettings;
using engine::ads::LoadAdSettings;
using engine::ads::ParseAdSettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds settings texts to ParseAdSettings, and files to LoadAdSettings, and checks both the
// settings that come back and the warnings logged on the way. The rule throughout is that reading
// never fails: a bad part costs a warning and falls back to a default or is dropped, and the rest
// stands. A LogCapture is created before each read whose messages are checked. This helper reduces
// the result to its sequence numbers, in file order, so that a test can tell which placements
// survived.
std::vector<int> Sequences(const AdSettings& settings) {
  std::vector<int> out;
  for (const auto& p : settings.placements) out.push_back(p.sequence);
  return out;
}

TEST(AdSettings, ReadsEverySettingInOrder) {
  LogCapture log;
  AdSettings s = ParseAdSettings(R"({
    "present": false,
    "rateUsUrl": "https://a.example/rate",
    "moreGamesUrl": "https://a.example/more",
    "placements": [
      {"sequence": 1, "name": "Main menu", "kinds": ["interstitial", "banner", "interstitial"], "watchTime": 2.5},
      {"sequence": 3, "kinds": ["rewarded"], "loadDelay": 0.5, "watchTime": 5},
      {"sequence": -2, "kinds": ["icon", "native"]}
    ]})",
                                 "test.json");
  EXPECT_THAT(log.Texts(), IsEmpty());
  EXPECT_FALSE(s.present);
  EXPECT_EQ(s.rateUsUrl, "https://a.example/rate");
  EXPECT_EQ(s.moreGamesUrl, "https://a.example/more");
  // Placements keep the order of the file and are not sorted by number. A negative sequence is as
  // valid as any other.
  ASSERT_THAT(Sequences(s), ElementsAre(1, 3, -2));

  const auto& menu = s.placements[0];
  EXPECT_EQ(menu.name, "Main menu");
  EXPECT_THAT(menu.kinds, ElementsAre(AdKind::Interstitial, AdKind::Banner));  // a repeated kind counts once
  EXPECT_FLOAT_EQ(menu.watchTime, 2.5f);
  EXPECT_FLOAT_EQ(menu.loadDelay, 0);

  const auto& reward = s.placements[1];
  // The second placement has no name in the text, so it gets one made from its sequence number.
  EXPECT_EQ(reward.name, "Placement 3");
  EXPECT_TRUE(reward.Serves(AdKind::Rewarded));
  EXPECT_FALSE(reward.Serves(AdKind::Interstitial));
  EXPECT_FLOAT_EQ(reward.loadDelay, 0.5f);
  EXPECT_FLOAT_EQ(reward.watchTime, 5);

  // Find hands back a pointer into the placements list itself, so addresses are compared here. An
  // unknown number gives null.
  EXPECT_EQ(s.Find(-2), &s.placements[2]);
  EXPECT_EQ(s.Find(2), nullptr);
}

// One faulty text with the complete warnings it must give, in order, and the sequences of the
// placements that remain.
struct BadItem {
  const char* what;
  const char* text;
  std::vector<std::string> warnings;
  std::vector<int> kept;
};

// Each bad item is named in one warning and left out; the rest of the file still counts.
TEST(AdSettings, BadItemsAreWarnedAboutAndLeftOut) {
  // Every warning opens with the source name given to the parser. The texts are compared whole, so
  // a change of wording in the parser has to be made here too.
  const std::string w = "Ad settings \"t.json\": ";
  // The large numbers sit at the edges of an int: 4294967297 is 2^32 + 1 and would turn into 1 if
  // cut to 32 bits, -2147483649 is one below the smallest int, and 2147483647 is the largest and
  // is kept. One unknown kind drops the whole placement, even beside a valid one, whereas an
  // unknown setting is ignored and its placement stays. Of two placements with the same sequence
  // the first wins.
  const BadItem cases[] = {
      {"sequence not a whole number",
       R"({"placements": [{"sequence": 1.5, "kinds": ["banner"]}, {"sequence": 2, "kinds": ["banner"]}]})",
       {w + "placements[0]: \"sequence\" must be a whole number; placement left out"},
       {2}},
      {"sequence beyond an int",
       R"({"placements": [{"sequence": 4294967297, "kinds": ["banner"]}, {"sequence": -2147483649, "kinds": ["banner"]},
                          {"sequence": 2147483647, "kinds": ["banner"]}]})",
       {w + "placements[0]: \"sequence\" 4294967297 is beyond the range of an int; placement left out",
        w + "placements[1]: \"sequence\" -2147483649 is beyond the range of an int; placement left out"},
       {2147483647}},
      {"sequence missing", R"({"placements": [{"kinds": ["banner"]}]})",
       {w + "placements[0]: \"sequence\" is missing; placement left out"},
       {}},
      {"unknown kind", R"({"placements": [{"sequence": 1, "kinds": ["banner", "video"]}]})",
       {w + "placements[0]: unknown ad kind \"video\" (kinds: interstitial, rewarded, banner, icon, native); "
            "placement left out"},
       {}},
      {"no kinds", R"({"placements": [{"sequence": 1, "kinds": []}]})",
       {w + "placements[0]: \"kinds\" is missing or empty; placement left out"},
       {}},
      {"negative time", R"({"placements": [{"sequence": 1, "kinds": ["rewarded"], "watchTime": -1}]})",
       {w + "placements[0]: \"watchTime\" must be a number of seconds, 0 or more; placement left out"},
       {}},
      {"delay as text", R"({"placements": [{"sequence": 1, "kinds": ["rewarded"], "loadDelay": "1"}]})",
       {w + "placements[0]: \"loadDelay\" must be a number of seconds, 0 or more; placement left out"},
       {}},
      {"placement not an object", R"({"placements": [3, {"sequence": 4, "kinds": ["icon"]}]})",
       {w + "placements[0]: must be an object; placement left out"},
       {4}},
      {"duplicate sequence",
       R"({"placements": [{"sequence": 1, "kinds": ["banner"]}, {"sequence": 1, "kinds": ["icon"]}]})",
       {w + "placements[1]: sequence 1 is already configured; placement left out"},
       {1}},
      {"unknown placement setting", R"({"placements": [{"sequence": 1, "kinds": ["icon"], "colour": 1}]})",
       {w + "placements[0]: unknown setting \"colour\" ignored"},
       {1}},
      {"placements not a list", R"({"placements": {"sequence": 1}})",
       {w + "\"placements\" must be a list; no placements"},
       {}},
      {"unknown setting", R"({"presnt": false})", {w + "unknown setting \"presnt\" ignored"}, {}},
      {"present not a bool", R"({"present": "no"})", {w + "\"present\" must be true or false; kept true"}, {}},
      {"address not a text", R"({"rateUsUrl": 5})", {w + "\"rateUsUrl\" must be a text; left empty"}, {}},
  };
  for (const BadItem& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    AdSettings s = ParseAdSettings(c.text, "t.json");
    EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
    // Counts entries of every level, so a message logged as something other than a warning fails
    // the case as well.
    EXPECT_EQ(log.Entries().size(), c.warnings.size());
    EXPECT_EQ(Sequences(s), c.kept);
    // Holds for all rows, including the one where "present" is a text: a value of the wrong type
    // leaves the default in place.
    EXPECT_TRUE(s.present);
    EXPECT_EQ(s.rateUsUrl, "");
  }
}

TEST(AdSettings, TextThatIsNotASettingsObjectGivesTheDefaults) {
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    LogCapture log;
    AdSettings s = ParseAdSettings(row.text, "t.json");
    // Texts that do parse as an object follow the member rules tested above, so the number of
    // their warnings is left open and only the default is checked.
    if (row.reads == testing_support::Reads::Object) {  // read member by member
      EXPECT_TRUE(s.present);
      continue;
    }
    // Has to be an ASSERT, because the next line takes the first warning and would read past the
    // end of an empty list.
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    const std::string warning = log.Texts(LogLevel::Warning)[0];
    // Broken JSON is reported with a line number. Well-formed JSON of another type, such as a
    // list, gets its own message. Both end with the same statement of the defaults.
    EXPECT_THAT(warning, ::testing::StartsWith(row.reads == testing_support::Reads::Problem
                                                   ? "Ad settings \"t.json\": not valid JSON (line "
                                                   : "Ad settings \"t.json\": must be a JSON object"));
    EXPECT_THAT(warning,
                ::testing::EndsWith("the ad SDK runs with its defaults (present, no placements, no addresses)"));
    EXPECT_TRUE(s.present);
    EXPECT_THAT(s.placements, IsEmpty());
  }
}

TEST(AdSettings, MissingFileIsWarnedAboutAndGivesTheDefaults) {
  // Puts an empty folder in place of the content folder, so it must exist before the load. The
  // warning names this folder's path.
  testing_support::TempContent content;
  LogCapture log;
  AdSettings s = LoadAdSettings();
  EXPECT_THAT(log.Texts(LogLevel::Warning),
              ElementsAre("Ad settings \"ads.json\" not found in the content folder " + content.Path() +
                          "; the ad SDK runs with its defaults (present, no placements, no addresses)"));
  EXPECT_TRUE(s.present);
  EXPECT_THAT(s.placements, IsEmpty());
  EXPECT_EQ(s.moreGamesUrl, "");
}

TEST(AdSettings, FileInTheContentFolderIsRead) {
  testing_support::TempContent content;
  // Written before the load, which takes no path and looks for ads.json in the content folder.
  content.Write("ads.json",
                R"({"moreGamesUrl": "https://b.example", "placements": [{"sequence": 7, "kinds": ["icon"]}]})");
  LogCapture log;
  AdSettings s = LoadAdSettings();
  EXPECT_THAT(log.Texts(), IsEmpty());
  EXPECT_EQ(s.moreGamesUrl, "https://b.example");
  EXPECT_THAT(Sequences(s), ElementsAre(7));
}

// The game's own settings: read without a warning, with the placements the game's screens use.
TEST(AdSettings, GameSettingsFileIsClean) {
  // There is no TempContent in this test, so the load reads the game's real ads.json.
  LogCapture log;
  AdSettings s = LoadAdSettings();
  EXPECT_THAT(log.Texts(), IsEmpty());
  EXPECT_TRUE(s.present);
  EXPECT_THAT(s.rateUsUrl, ::testing::StartsWith("https://"));
  EXPECT_THAT(s.moreGamesUrl, ::testing::StartsWith("https://"));
  // The null checks are ASSERTs because the lines after them dereference the result.
  ASSERT_NE(s.Find(3), nullptr);
  EXPECT_TRUE(s.Find(3)->Serves(AdKind::Rewarded));  // loaded at every level start
  ASSERT_NE(s.Find(1), nullptr);
  EXPECT_TRUE(s.Find(1)->Serves(AdKind::Interstitial));
  EXPECT_TRUE(s.Find(1)->Serves(AdKind::Banner));
}

}  // namespace
