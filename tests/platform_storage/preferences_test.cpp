/*
 * Tests Preferences, a process-wide set of whole numbers kept in memory and stored as one JSON
 * object in the data folder. Setters and deletions change memory only, and Save writes the file
 * when there is something to write. Reload forgets what is in memory and the next access reads the
 * file again, so Reload followed by a getter plays the part of a new run. The later tests damage
 * the file in different ways and check what is kept aside, what is logged and whether Save may
 * write over it.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "tests/platform_storage/temp_folder.h"
#include "tests/support/hostile_json.h"

namespace engine {
namespace {

using storage_test::TempFolder;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override comes first, so that whatever is read after the Reload comes from this test's
    // folder. The Reload itself drops values left by earlier users of the process-wide state.
    DataFolder::SetOverride(temp.Path());
    Preferences::Reload();
  }
  void TearDown() override {
    Preferences::Reload();
    DataFolder::SetOverride("");
  }
  // Reads the file straight from disk, so a check does not depend on the values Preferences holds
  // in memory.
  std::string FileText() const { return temp.Read("preferences.json"); }

  TempFolder temp;
  LogCapture log;
};

TEST_F(PreferencesTest, MissingFileGivesTheDefaultsSilently) {
  EXPECT_EQ(Preferences::GetInt("Bullets"), 0);
  EXPECT_EQ(Preferences::GetInt("Bullets", 100), 100);
  EXPECT_FALSE(Preferences::HasKey("RateUs"));
  // Saving with no change counts as success. Reading the defaults above must not count as a
  // change, or a file would appear here.
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(DataFolder::Exists(Preferences::FilePath())) << "nothing changed, nothing written";
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, SavedValuesComeBackAfterAReload) {
  Preferences::SetInt("Bullets", 37);
  Preferences::SetInt("MY_REWARD_KEY", 150);
  Preferences::SetInt("RateUs", 1);
  Preferences::SetInt("IsFirsttime", 1);
  // Quotes and a character outside ASCII have to survive JSON escaping in a key, and INT_MIN and
  // INT_MAX cover both ends of the value range.
  Preferences::SetInt("odd key / \"quoted\" \xC3\xBC", INT_MIN);
  Preferences::SetInt("max", INT_MAX);
  ASSERT_TRUE(Preferences::Save());

  Preferences::SetInt("Bullets", 36);  // not saved: lost on reload
  Preferences::Reload();

  EXPECT_EQ(Preferences::GetInt("Bullets"), 37);
  EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY"), 150);
  EXPECT_EQ(Preferences::GetInt("RateUs"), 1);
  EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
  EXPECT_EQ(Preferences::GetInt("odd key / \"quoted\" \xC3\xBC"), INT_MIN);
  EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
  // parse throws on malformed text, so this also fails when the file is not valid JSON.
  EXPECT_TRUE(nlohmann::json::parse(FileText()).is_object());
  EXPECT_EQ(temp.Names(), std::set<std::string>{"preferences.json"});
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, DeletionsAreSavedToo) {
  Preferences::SetInt("Bullets", 5);
  Preferences::SetInt("RateUs", 1);
  ASSERT_TRUE(Preferences::Save());

  // A deletion has to mark the preferences as changed like a setter does; otherwise the next Save
  // would write nothing and the key would return on Reload.
  Preferences::DeleteKey("RateUs");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("RateUs"));
  EXPECT_EQ(Preferences::GetInt("Bullets"), 5);

  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("Bullets"));
  // Deleting everything leaves a file with an empty object, not a missing file.
  EXPECT_EQ(nlohmann::json::parse(FileText()), nlohmann::json::object());
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFileAndRetriesAtTheNextSave) {
  Preferences::SetInt("Bullets", 10);
  ASSERT_TRUE(Preferences::Save());
  const std::string saved = FileText();

  Preferences::SetInt("Bullets", 9);
  DataFolder::FailNextWriteAfter(4);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(FileText(), saved);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);

  // If the failed Save had dropped the mark for unsaved changes, this one would succeed without
  // writing and the Reload would bring back 10 instead of 9.
  EXPECT_TRUE(Preferences::Save()) << "the change is still waiting to be written";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Bullets"), 9);
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndGivesTheDefaultsAndAWarning) {
  const std::string path = Preferences::FilePath();
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    // Removed for each row, so that a copy found below can only come from the row at hand.
    std::filesystem::remove(path + ".corrupt");
    temp.Write("preferences.json", row.text);
    Preferences::Reload();
    // Reload only forgets; the file is read at the next getter. Clearing here therefore loses no
    // message about this row.
    log.Clear();
    if (row.reads == testing_support::Reads::Object) {  // read member by member
      Preferences::GetInt("Bullets");
      // Among the texts that parse as an object, those with "Level" hold a member that is not
      // usable, which costs one warning and a copy set aside. The rest load silently.
      const bool ignored = row.text.find("Level") != std::string::npos;
      EXPECT_EQ(log.Texts().size(), ignored ? 1u : 0u);
      EXPECT_EQ(std::filesystem::exists(path + ".corrupt"), ignored);
      continue;
    }

    EXPECT_EQ(Preferences::GetInt("Bullets", 100), 100);
    EXPECT_FALSE(Preferences::HasKey("Bullets"));
    ASSERT_EQ(log.Texts().size(), 1u);
    const std::string warning = log.Texts(LogLevel::Warning).at(0);
    // rfind with position 0 tests for a prefix. The position and the parser's message in between
    // differ from row to row, so only the two ends are compared.
    EXPECT_EQ(warning.rfind("Preferences file \"" + path + "\" is corrupt (line ", 0), 0u) << warning;
    EXPECT_TRUE(warning.ends_with("); kept it as \"" + path + ".corrupt\", using the defaults")) << warning;
    EXPECT_EQ(temp.Read("preferences.json.corrupt"), row.text);
  }
  // The text is 13 characters long, so the missing brace is noticed at column 14. The wording
  // after the column comes from the JSON library and may change with it.
  temp.Write("preferences.json", "{\"Bullets\": 5");
  Preferences::Reload();
  log.Clear();
  Preferences::GetInt("Bullets");
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Preferences file \"" + path +
                                      "\" is corrupt (line 1, column 14: syntax error while parsing object - "
                                      "unexpected end of input; expected '}'); kept it as \"" + path +
                                      ".corrupt\", using the defaults"}));
  // The next save replaces the corrupt file with a good one.
  Preferences::SetInt("Bullets", 3);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Bullets"), 3);
  // Every broken row above led to the same notice, and the list still holds it once.
  EXPECT_EQ(DataFolder::Notices(), std::vector<std::string>{"preferences.json could not be used: kept as "
                                                            "preferences.json.corrupt"})
      << "one notice for the player, however often it happened";
}

// However many broken files come, the newest few are kept and no more; one too large to be a
// preferences file is kept aside unread.
TEST_F(PreferencesTest, OnlyTheNewestFewBrokenFilesAreKept) {
  for (int i = 1; i <= 5; ++i) {
    temp.Write("preferences.json", "broken " + std::to_string(i));
    Preferences::Reload();
    // The getter is what makes Preferences read the broken file and move it aside; Reload alone
    // would not.
    Preferences::GetInt("Bullets");
  }
  // Valid JSON padded with 2,097,152 spaces, so only its size can be the reason to refuse it. The
  // fallback 9 below, instead of the stored 1, shows that it was not used.
  const std::string large = "{\"Bullets\": " + std::string(2 << 20, ' ') + "1}";
  temp.Write("preferences.json", large);
  Preferences::Reload();
  log.Clear();
  EXPECT_EQ(Preferences::GetInt("Bullets", 9), 9);
  const std::string path = Preferences::FilePath();
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Preferences file \"" + path + "\" is " + std::to_string(large.size()) +
                                     " bytes, too large to be one; kept it as \"" +
                                     path + ".corrupt\", using the defaults"});
  // After the loop the copies hold "broken 5", "broken 4" and "broken 3". The large file takes the
  // first place, the others move down one, and "broken 3" drops out. No "preferences.json" is
  // left, so the file is moved, not copied.
  EXPECT_EQ(temp.Names(), (std::set<std::string>{"preferences.json.corrupt", "preferences.json.corrupt-2",
                                                 "preferences.json.corrupt-3"}));
  EXPECT_EQ(temp.Read("preferences.json.corrupt-2"), "broken 5");
  EXPECT_EQ(temp.Read("preferences.json.corrupt-3"), "broken 4");
}

// Members that are not whole numbers are skipped one by one; the file is kept aside before the
// next save writes the others back without them.
TEST_F(PreferencesTest, ValuesThatAreNotWholeNumbersAreSkippedOneByOne) {
  // "Huge" is a whole number but lies above INT_MAX (2147483647), so it is skipped like the text
  // and the fractions.
  const std::string text = R"({"Bullets": 5, "RateUs": "yes", "Big": 1e20, "Huge": 3000000000, "Half": 1.5})";
  temp.Write("preferences.json", text);
  const std::string path = Preferences::FilePath();
  EXPECT_EQ(Preferences::GetInt("Bullets"), 5);
  EXPECT_FALSE(Preferences::HasKey("RateUs"));
  EXPECT_FALSE(Preferences::HasKey("Huge"));
  // One warning covers the whole load and lists the names in the order of the file, not sorted by
  // key as nlohmann::json objects are by default.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Preferences file \"" + path +
                                      "\" has values that are not whole numbers (\"RateUs\", \"Big\", \"Huge\", "
                                      "\"Half\"); kept it as \"" + path + ".corrupt\", those are ignored"}));
  EXPECT_EQ(temp.Read("preferences.json.corrupt"), text);
  // No setter was called, yet this Save writes: having skipped members counts as a change.
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(temp.Read("preferences.json"), "{\n  \"Bullets\": 5\n}\n");
}

// Something that cannot be read is left as it is: nothing is saved over it.
TEST_F(PreferencesTest, UnreadableFileGivesTheDefaultsAndIsNeverWrittenOver) {
  // A folder in place of the file makes reading fail whatever rights the user running the test
  // has.
  std::filesystem::create_directory(temp.File("preferences.json"));
  const std::string path = Preferences::FilePath();

  EXPECT_EQ(Preferences::GetInt("Bullets", 7), 7);
  Preferences::SetInt("Bullets", 8);
  // The changed value stays in memory only. Save has to report failure here, since the caller
  // would otherwise take the 8 as stored.
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // The storage layer logs the cause first, then Preferences logs what follows from it. The
  // refused Save adds no entry of its own.
  EXPECT_EQ(log.Entries(),
            (std::vector<LogEntry>{
                {LogLevel::Error, "Cannot read the file \"" + path + "\": not a regular file"},
                {LogLevel::Warning, "Preferences file \"" + path +
                                        "\" cannot be read; using the defaults, and this run saves no preferences "
                                        "over it"}}));
  EXPECT_EQ(DataFolder::Notices(),
            std::vector<std::string>{"preferences.json cannot be read: preferences are not saved in this run"});
}

}  // namespace
}  // namespace engine
