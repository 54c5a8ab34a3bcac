// Writing the progress record to the save file, reading it back, and the digest that guards it.
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "tests/core/core_fixture.h"
#include "tests/support/hostile_json.h"

using engine::Json;
using engine::LogLevel;
using game::PlayerStats;
using game::SaveData;
using game::Vesk_SaveLoad;

namespace core_test {
namespace {

// The save file of a new game, without its digest.
const char* const kDefaultRecordText =
    "{\n"
    "  \"Level\": 1,\n"
    "  \"Coins\": 0,\n"
    "  \"Players\": [],\n"
    "  \"hashOfSaveData\": null\n"
    "}";
// SHA-256 of kDefaultRecordText.
const char* const kDefaultDigest = "5dd78cdbd13e3ca8a0df10f29fe361fdd2e257f0b08f2deba22ca842d0b6f2e5";

// The digest is taken over the text whose last member is null and is then put in that member's
// place, so this text differs from kDefaultRecordText in that one value alone.
std::string DefaultFileText() {
  return std::string("{\n  \"Level\": 1,\n  \"Coins\": 0,\n  \"Players\": [],\n  \"hashOfSaveData\": \"") +
         kDefaultDigest + "\"\n}";
}

// Several runs are played inside one test: dropping the record with ResetForTesting ends a run,
// and LoadInNewRun begins the next one on whatever the folder then holds.
class SaveFile : public FreshRun {
 protected:
  // A run that saved some progress, then ended.
  void SaveAndEndRun(int level, int coins, std::vector<PlayerStats> players) {
    SaveData& record = SaveData::StartNew();
    record.Level = level;
    record.Coins = coins;
    record.Players = std::move(players);
    // A failed ASSERT returns from this helper only, not from the test that called it, so the
    // record would then stay in place and the log uncleared.
    ASSERT_TRUE(Vesk_SaveLoad::SaveProgress());
    SaveData::ResetForTesting();
    // The tests compare the whole log with what the next load writes, so the messages of this save
    // have to go first.
    log.Clear();
  }
  // The next run's first-start load.
  SaveData& LoadInNewRun() {
    // LoadProgress takes no argument and works on the current record, which is why one is started
    // first. The record is fetched again afterwards, so nothing here rests on the load having
    // filled the same object.
    SaveData::StartNew();
    Vesk_SaveLoad::LoadProgress();
    return *SaveData::Instance();
  }
  // Checks the record and the file on disk together, so it fits only loads that could also write
  // the defaults out. Tests in which the old file has to stay look at single members instead.
  void ExpectDefaults(const SaveData& record) {
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.Coins, 0);
    EXPECT_TRUE(record.Players.empty());
    EXPECT_EQ(record.hashOfSaveData, kDefaultDigest);
    EXPECT_EQ(SaveText(), DefaultFileText());
  }
  std::string Loaded() const { return "Game Load Successful --> " + SavePath(); }
  std::string Kept() const { return "Kept the edited save file as \"" + SavePath() + ".corrupt\""; }
  // The older kept copies cannot make way: a file, and a folder in the place it would move to.
  void BlockKeepingAside() const {
    // Keeping a file aside first moves ".corrupt-2" to ".corrupt-3", and a file cannot be renamed
    // over a folder. The whole step fails for that reason, although ".corrupt" itself is free.
    folder.Write("SavedGame.json.corrupt-2", "an older kept file");
    folder.Write("SavedGame.json.corrupt-3/in the way", "x");
  }
};

// The third text holds a two-byte UTF-8 letter, which shows that the bytes are hashed as they
// stand. The last case ties kDefaultDigest to kDefaultRecordText, on which the other tests build.
TEST(HashGenerator, IsSha256InLowerCaseHex) {
  struct Case {
    std::string text, digest;
  };
  for (const Case& c : std::vector<Case>{
           {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           {"Schl\xc3\xbcssel", "1fbd7a00cacba0b89a31bb00cd29e60d3f86c08dd7806bbe891642214672af0c"},
           {kDefaultRecordText, kDefaultDigest},
       })
    EXPECT_EQ(Vesk_SaveLoad::HashGenerator(c.text), c.digest) << c.text;
}

TEST_F(SaveFile, AFirstStartWritesTheDefaultsWithTheirDigest) {
  LoadInNewRun();
  EXPECT_EQ(log.Entries(),
            (std::vector<engine::LogEntry>{{LogLevel::Info, "New Game Creation Successful --> " + SavePath()}}));
  EXPECT_EQ(Vesk_SaveLoad::GetSavePath(), SavePath());
  // A missing digest becomes an empty string here and fails the size check below; 64 hex digits
  // are the 32 bytes of a SHA-256 value.
  const std::string digest = SaveData::Instance()->hashOfSaveData.value_or("");
  EXPECT_EQ(digest.size(), 64u);
  // isxdigit also accepts A to F, so capitals are ruled out separately.
  EXPECT_TRUE(std::all_of(digest.begin(), digest.end(), [](char ch) { return std::isxdigit(ch) && !std::isupper(ch); }))
      << digest;
  ExpectDefaults(*SaveData::Instance());
}

TEST_F(SaveFile, TheDigestCoversTheValuesWithAnEmptyDigestMember) {
  SaveData& record = SaveData::StartNew();
  record.Coins = 50;
  record.Players = {{"Robo", false}};
  // The old digest must not reach the text that is hashed: the expected text below ends in null
  // whatever the record holds here. Otherwise a new digest would depend on the one before it.
  record.hashOfSaveData = "stale";
  EXPECT_EQ(Vesk_SaveLoad::SaveObjectJSON(),
            "{\n  \"Level\": 1,\n  \"Coins\": 50,\n  \"Players\": [\n    {\n      \"Name\": \"Robo\",\n"
            "      \"Lock\": false\n    }\n  ],\n  \"hashOfSaveData\": null\n}");
  ASSERT_TRUE(Vesk_SaveLoad::SaveProgress());
  // The record now carries its new digest, yet SaveObjectJSON still writes null for it, so hashing
  // the same values again gives the same result. A load can check a file only because of this.
  EXPECT_EQ(record.hashOfSaveData, Vesk_SaveLoad::HashGenerator(Vesk_SaveLoad::SaveObjectJSON()));
}

TEST_F(SaveFile, SavedProgressComesBackInTheNextRun) {
  // The character with an empty name must come back as an entry of its own and not be dropped as
  // blank.
  SaveAndEndRun(3, 120, {{"Robo", false}, {"Lizzy", true}, {"", false}});
  SaveData& record = LoadInNewRun();
  EXPECT_EQ(record.Level, 3);
  EXPECT_EQ(record.Coins, 120);
  EXPECT_EQ(record.Players, (std::vector<PlayerStats>{{"Robo", false}, {"Lizzy", true}, {"", false}}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{Loaded()}));
}

// Hand edits of a saved file (Level 1, Coins 120, two characters).
struct EditCase {
  // The name becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Gets the text of the saved file and returns what is written in its place.
  std::function<std::string(const std::string& text)> edit;
  bool accepted;
};

class EditedFile : public SaveFile, public ::testing::WithParamInterface<EditCase> {};

// Changes the first match only. A text that is not found fails the test, since an unchanged file
// would be accepted and would make the case say nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "no " << from << " in " << text;
  else text.replace(at, from.size(), to);
  return text;
}
std::function<std::string(const std::string&)> EditJson(std::function<void(Json&)> change, int indent = 2) {
  // Both values are captured by copy because the returned function is stored in the test's
  // parameter and runs long after this call has ended.
  return [change, indent](const std::string& text) {
    Json json = Json::parse(text);
    change(json);
    // An indent of 2 is the layout the game itself saves; -1 puts everything on one line.
    return json.dump(indent);
  };
}

TEST_P(EditedFile, IsAcceptedOnlyIfItsValuesStillMatchTheDigest) {
  SaveAndEndRun(1, 120, {{"Robo", false}, {"Lizzy", true}});
  std::string edited = GetParam().edit(SaveText());
  folder.Write("SavedGame.json", edited);
  SaveData& record = LoadInNewRun();
  if (GetParam().accepted) {
    EXPECT_EQ(record.Coins, 120);
    EXPECT_EQ(record.Players, (std::vector<PlayerStats>{{"Robo", false}, {"Lizzy", true}}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Loaded()}));
    // An accepted file is left exactly as the player wrote it: loading does not save it again in
    // the game's own layout.
    EXPECT_EQ(SaveText(), edited);
  } else {
    ExpectDefaults(record);
    // The order matters: the warning comes first, then the edited file is kept, and the load is
    // reported last. A reset therefore still ends in a successful load, of the defaults.
    EXPECT_EQ(log.Entries(), (std::vector<engine::LogEntry>{
                                 {LogLevel::Warning, "Save file modification detected, Resetting your progress !"},
                                 {LogLevel::Info, Kept()},
                                 {LogLevel::Info, Loaded()}}));
    EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), edited);
  }
}

// Store items bought and not yet used come back, in their own member, and the digest covers them.
TEST_F(SaveFile, StoreItemsComeBackAndAreCoveredByTheDigest) {
  SaveData& saved = SaveData::StartNew();
  // With no items the member is left out altogether, as kDefaultRecordText shows, so the place of
  // "Items" in the text can be checked only with a record that has some.
  saved.Items = {{"Boost", 1}, {"Shield", 2}};
  ASSERT_TRUE(Vesk_SaveLoad::SaveProgress());
  const std::string text = SaveText();
  EXPECT_NE(text.find("\"Players\": [],\n  \"Items\": {"), std::string::npos) << text;
  SaveData::ResetForTesting();
  EXPECT_EQ(LoadInNewRun().Items, (std::map<std::string, int>{{"Boost", 1}, {"Shield", 2}}));
  // One more shield written in by hand: the progress is reset.
  SaveData::ResetForTesting();
  folder.Write("SavedGame.json", Replace(text, "\"Shield\": 2", "\"Shield\": 9"));
  // The first load has already written its own message; clearing leaves only what the edited file
  // causes.
  log.Clear();
  EXPECT_TRUE(LoadInNewRun().Items.empty());
  EXPECT_TRUE(log.Contains("Save file modification detected, Resetting your progress !"));
}


// The digest covers the values as the game would write them, not the bytes of the file, so layout,
// member order and unknown members do not count. A missing member reads as its default: without
// "Level" the record still has the saved 1 and matches, while without "Coins" it has 0 instead of
// 120 and does not.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, EditedFile,
    ::testing::Values(
        EditCase{"CoinsEdited", [](const std::string& t) { return Replace(t, "\"Coins\": 120", "\"Coins\": 9999"); },
                 false},
        EditCase{"DigestZeroed", EditJson([](Json& j) { j["hashOfSaveData"] = std::string(64, '0'); }), false},
        EditCase{"DigestInUpperCase", EditJson([](Json& j) {
                   // The digits keep their value but the digests are compared as text, so capitals
                   // are a mismatch.
                   std::string d = j["hashOfSaveData"];
                   for (char& ch : d) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                   j["hashOfSaveData"] = d;
                 }), false},
        EditCase{"DigestRemoved", EditJson([](Json& j) { j.erase("hashOfSaveData"); }), false},
        EditCase{"CharacterUnlocked", EditJson([](Json& j) { j["Players"][1]["Lock"] = false; }), false},
        EditCase{"CharactersReordered", EditJson([](Json& j) { std::swap(j["Players"][0], j["Players"][1]); }), false},
        EditCase{"CoinsRemoved", EditJson([](Json& j) { j.erase("Coins"); }), false},
        EditCase{"LevelAtItsDefaultRemoved", EditJson([](Json& j) { j.erase("Level"); }), true},
        EditCase{"ReIndented", EditJson([](Json&) {}, 4), true},
        EditCase{"OnOneLine", EditJson([](Json&) {}, -1), true},
        EditCase{"MembersReordered", EditJson([](Json& j) {
                   Json reordered = Json::object();
                   // This is exactly the reverse of the order in which the game writes the four
                   // members.
                   for (const char* key : {"hashOfSaveData", "Players", "Coins", "Level"}) reordered[key] = j[key];
                   j = reordered;
                 }), true},
        EditCase{"UnknownMemberAdded", EditJson([](Json& j) { j["Gems"] = 5; }), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that parse but hold a member of the wrong kind count as edited.
class WrongType : public SaveFile, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(WrongType, CountsAsAnEditedFile) {
  // No run has saved before this, so the handwritten text is the first file the folder holds.
  folder.Write("SavedGame.json", GetParam().second);
  ExpectDefaults(LoadInNewRun());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Save file modification detected, Resetting your progress !",
                                                   Kept(), Loaded()}));
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), GetParam().second);
}

// The numbers sit just outside what an int holds: 4294967296 is 2 to the power of 32 and would
// turn into 0 if cut to 32 bits, and -2147483649 is one below the smallest int. The last case has
// the right type, but an item count of 0 is refused as well.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, WrongType,
    ::testing::Values(std::pair{"CoinsAsText", R"({"Level": 1, "Coins": "120", "Players": []})"},
                      std::pair{"LevelWithFraction", R"({"Level": 1.5})"},
                      std::pair{"LevelBeyondInt", R"({"Level": 4294967296})"},
                      std::pair{"CoinsBelowInt", R"({"Coins": -2147483649})"},
                      std::pair{"PlayersAsObject", R"({"Players": {"Name": "Robo"}})"},
                      std::pair{"PlayerAsNumber", R"({"Players": [5]})"},
                      std::pair{"NameAsNumber", R"({"Players": [{"Name": 7, "Lock": true}]})"},
                      std::pair{"LockAsText", R"({"Players": [{"Name": "Robo", "Lock": "no"}]})"},
                      std::pair{"DigestAsNumber", R"({"hashOfSaveData": 12})"},
                      std::pair{"LevelBeyond64Bits", R"({"Level": 123456789012345678901234567890})"},
                      std::pair{"ItemsAsList", R"({"Items": ["Shield"]})"},
                      std::pair{"ItemCountAsText", R"({"Items": {"Shield": "1"}})"},
                      std::pair{"ItemCountOfNone", R"({"Items": {"Shield": 0}})"}),
    [](const auto& info) { return std::string(info.param.first); });

// Files that are not JSON at all (a full disk, a broken copy) are kept aside, then replaced.
struct CutCase {
  // Used as the test's name, like the names of the edit cases.
  const char* name;
  int length;               // of the good file's text that is left
  std::string problem;      // as the warning gives it
};
class NotJson : public SaveFile, public ::testing::WithParamInterface<CutCase> {};

TEST_P(NotJson, IsKeptBesideTheSaveAndTheGameStartsAnew) {
  SaveAndEndRun(4, 300, {{"Robo", false}});
  // Cutting from the end leaves a file such as a write that stopped early would leave.
  std::string broken = SaveText().substr(0, GetParam().length);
  folder.Write("SavedGame.json", broken);
  ExpectDefaults(LoadInNewRun());
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), broken);
  // Unlike an edited file, a broken one gets a single warning that also says where it was kept, so
  // there is no separate Info entry for the kept copy.
  EXPECT_EQ(log.Entries(),
            (std::vector<engine::LogEntry>{{LogLevel::Warning, "The save file \"" + SavePath() +
                                                                   "\" is not valid JSON (" + GetParam().problem +
                                                                   "); kept it as \"" + SavePath() +
                                                                   ".corrupt\" and started new progress"},
                                           {LogLevel::Info, Loaded()}}));
}

INSTANTIATE_TEST_SUITE_P(
    SaveFile, NotJson,
    ::testing::Values(CutCase{"Empty", 0, "line 1, column 1: syntax error while parsing value - unexpected end of "
                                          "input; expected '[', '{', or a literal"},
                      CutCase{"FirstBrace", 1, "line 1, column 2: syntax error while parsing object key - unexpected "
                                               "end of input; expected string literal"},
                      CutCase{"CutInTheMiddle", 40, "line 4, column 9: syntax error while parsing object key - "
                                                    "invalid string: missing closing quote; last read: '\"Playe'; "
                                                    "expected string literal"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the file holds, the game starts and the file is kept aside byte for byte: a text
// that is not one JSON object is told as such, anything else that is not a record saved by the
// game as an edited file.
TEST_F(SaveFile, HostileTextsAreKeptAsideOrReset) {
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    // Without this the copy kept for the previous row would still be there, and the check below
    // could read that one. Removing a file that does not exist is not an error.
    std::filesystem::remove(SavePath() + ".corrupt");
    folder.Write("SavedGame.json", row.text);
    log.Clear();
    ExpectDefaults(LoadInNewRun());
    EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), row.text);
    // Only a text that parses to one JSON object can count as an edited record; a valid list or
    // number gets the same warning as broken text.
    if (row.reads != testing_support::Reads::Object) {
      // This has to be an ASSERT, because the next line reads the first warning and there may be
      // none.
      ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
      // rfind from position 0 finds the text only at the very start. The line, column and reason
      // that follow differ from row to row and are not compared.
      EXPECT_EQ(log.Texts(LogLevel::Warning)[0].rfind("The save file \"" + SavePath() + "\" is not valid JSON (line ", 0), 0u);
    } else {
      EXPECT_EQ(log.Texts(LogLevel::Warning),
                (std::vector<std::string>{"Save file modification detected, Resetting your progress !"}));
    }
    SaveData::ResetForTesting();
  }
}

// The newest broken file is "SavedGame.json.corrupt", the older ones move up a number, and only
// the newest few are kept however many come.
TEST_F(SaveFile, TheNewestFewBrokenFilesAreKept) {
  // A kept copy from an earlier run is already there, so the very first load has to move it up.
  folder.Write("SavedGame.json.corrupt", "first broken file");
  folder.Write("SavedGame.json", "second broken file");
  ExpectDefaults(LoadInNewRun());
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), "second broken file");
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt-2"), "first broken file");
  EXPECT_TRUE(log.Contains("The save file \"" + SavePath() + "\" is not valid JSON (line 1, column 1: syntax error "
                           "while parsing value - invalid literal; last read: 's'); kept it as \"" + SavePath() +
                           ".corrupt\" and started new progress"));
  // After file 3 the copies are 3, second, first; file 4 pushes "first" out, and after file 6 they
  // are 6, 5 and 4. Each load puts the defaults in the save's place, so the broken text is written
  // anew every time.
  for (int i = 3; i <= 6; ++i) {
    SaveData::ResetForTesting();
    folder.Write("SavedGame.json", "broken file " + std::to_string(i));
    LoadInNewRun();
  }
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"SavedGame.json", "SavedGame.json.corrupt", "SavedGame.json.corrupt-2",
                                                   "SavedGame.json.corrupt-3"}));
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), "broken file 6");
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt-3"), "broken file 4");
  // Five files were kept aside in this test, yet the notice for the save appears once.
  EXPECT_EQ(engine::DataFolder::Notices(),
            std::vector<std::string>{"SavedGame.json could not be used: kept as "
                                     "SavedGame.json.corrupt"});
}

TEST_F(SaveFile, AFileThatCannotBeKeptAsideIsLeftAsItIs) {
  folder.Write("SavedGame.json", "{\"Coins\": 12");
  BlockKeepingAside();
  SaveData& record = LoadInNewRun();
  // The 12 coins in the broken text are not salvaged. ExpectDefaults would not fit here, because
  // the file is not replaced by the defaults.
  EXPECT_EQ(record.Coins, 0);
  EXPECT_EQ(SaveText(), "{\"Coins\": 12");
  // The text has 12 characters, so its end is reported at column 13.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"The save file \"" + SavePath() + "\" is not valid JSON (line 1, column 13: syntax error while "
                                      "parsing object - unexpected end of input; expected '}') and could not be kept as \"" +
                                      SavePath() + ".corrupt\"; it is left as it is and the game starts with new progress"}));
  // Nothing was read from the file and no defaults were written to it, so the load must not report
  // success.
  EXPECT_FALSE(log.Contains(Loaded()));
}

TEST_F(SaveFile, AFileThatCannotBeReadIsLeftAsItIs) {
  // A folder can be neither read as a file nor overwritten by one, which makes the read fail
  // whatever rights the user running the test has.
  std::filesystem::create_directory(SavePath());  // in the way of the save file
  SaveData& record = LoadInNewRun();
  EXPECT_EQ(record.Coins, 0);
  EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"The save file \"" + SavePath() +
                                      "\" cannot be read; playing with new progress, the file is left as it is"}));
  EXPECT_FALSE(log.Contains(Loaded()));
}

TEST_F(SaveFile, ASaveThatFailsHalfWayLeavesTheOldFile) {
  SaveAndEndRun(2, 120, {{"Robo", false}});
  const std::string before = SaveText();
  SaveData& record = LoadInNewRun();
  record.Coins = 500;
  // Makes the next write break off early, as a full disk would. The save has to report this by
  // returning false.
  engine::DataFolder::FailNextWriteAfter(10);
  EXPECT_FALSE(Vesk_SaveLoad::SaveProgress());
  EXPECT_EQ(SaveText(), before);
  // The save is the only name in the folder, so the failed write leaves no partial file beside it
  // either.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"SavedGame.json"}));
  log.Clear();
  EXPECT_EQ(LoadInNewRun().Coins, 120);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{Loaded()}));
}

TEST_F(SaveFile, DeleteProgressRemovesTheFileAndAMissingFileIsFine) {
  LoadInNewRun();
  Vesk_SaveLoad::DeleteProgress();
  EXPECT_FALSE(engine::DataFolder::Exists(SavePath()));
  log.Clear();
  // The second call finds no file and must stay silent: no warning and no error.
  Vesk_SaveLoad::DeleteProgress();
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveFile, NothingIsSavedBeforeARecordExists) {
  // The fixture resets the run state, so no record exists at this point. Saving must refuse
  // instead of writing out defaults that nobody loaded.
  EXPECT_FALSE(Vesk_SaveLoad::SaveProgress());
  EXPECT_FALSE(engine::DataFolder::Exists(SavePath()));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Cannot save the progress: no progress record has been loaded yet"}));
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// A file the game could not read holds progress this run knows nothing of: no save, reset or
// delete of this run may replace it, and the player is told once.
TEST_F(SaveFile, AFileThatWasNotReadIsNeverReplaced) {
  struct Row {
    const char* name;
    // Puts the obstacle where the save file belongs; it runs after the previous row's obstacle has
    // been removed.
    std::function<void()> setUp;
  };
  // The first two rows cannot be read as a file at all, and the other two can be read but not
  // moved away. A plain open of a FIFO for reading waits for a writer, so a load that did that
  // would hang here.
  const Row rows[] = {
      {"folder in the way", [this] { std::filesystem::create_directory(SavePath()); }},
      {"FIFO in the way", [this] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0); }},
      {"broken file that cannot be kept aside",
       [this] {
         folder.Write("SavedGame.json", "{\"Level\": 3,");
         BlockKeepingAside();
       }},
      {"edited file that cannot be kept aside",
       [this] {
         folder.Write("SavedGame.json", "{\"Level\": 3}");
         BlockKeepingAside();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes away a folder with its contents as well as a file, and accepts a path that does not
    // exist, as in the first row.
    std::filesystem::remove_all(SavePath());
    row.setUp();
    // A folder and a FIFO have no text to compare, so their type is what shows that they were not
    // replaced. Only a regular file is read, since reading the FIFO could block.
    const auto before = std::filesystem::status(SavePath()).type();
    const std::string text = std::filesystem::is_regular_file(SavePath()) ? SaveText() : "";
    SaveData& record = LoadInNewRun();
    // The load has already warned about the file itself; what remains to be checked is what the
    // saves and the delete say.
    log.Clear();

    record.Level = 2;
    EXPECT_FALSE(Vesk_SaveLoad::SaveProgress());
    record.Coins = 10;
    EXPECT_FALSE(Vesk_SaveLoad::SaveProgress());
    Vesk_SaveLoad::DeleteProgress();

    EXPECT_EQ(std::filesystem::status(SavePath()).type(), before);
    if (!text.empty()) {
      EXPECT_EQ(SaveText(), text);
    }
    // Two saves and a delete were refused, but only one warning is written.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Progress is not saved in this run: the save file \"" + SavePath() +
                                        "\" could not be read and is kept as it is"}));
    // Ends the simulated run. The next row expects its own warning, so "told once" must hold for a
    // run and not for the whole process.
    SaveData::ResetForTesting();
  }
}

// The next run that reads the file saves normally again.
TEST_F(SaveFile, ARunThatReadsTheFileSavesAgain) {
  SaveAndEndRun(3, 250, {{"Robo", false}});
  const std::string good = SaveText();
  std::filesystem::remove(SavePath());
  // Stands in for a run in which the save cannot be read; the good text is held in memory
  // meanwhile.
  std::filesystem::create_directory(SavePath());
  LoadInNewRun();
  SaveData::ResetForTesting();

  // remove also deletes an empty folder, which makes room for the file again.
  std::filesystem::remove(SavePath());
  folder.Write("SavedGame.json", good);
  SaveData& record = LoadInNewRun();
  record.Coins = 300;
  // The refusal belongs to the load that failed and must be lifted by one that succeeds, even
  // within the same process.
  EXPECT_TRUE(Vesk_SaveLoad::SaveProgress());
  SaveData::ResetForTesting();
  EXPECT_EQ(LoadInNewRun().Coins, 300);
}

TEST_F(SaveFile, AFileTooLargeToBeASaveIsKeptAsideUnread) {
  // The text around the padding adds 23 bytes, so the file is just over the limit. It is valid
  // JSON, which leaves its size as the only reason to turn it away before parsing.
  const std::string huge = "{\"Level\": 3, \"Pad\": \"" + std::string(Vesk_SaveLoad::kMaxFileBytes, 'x') + "\"}";
  folder.Write("SavedGame.json", huge);
  ExpectDefaults(LoadInNewRun());
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), huge);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"The save file \"" + SavePath() + "\" is " + std::to_string(huge.size()) +
                                      " bytes, too large to be a save; kept it as \"" + SavePath() +
                                      ".corrupt\" and started new progress"}));
}

// An edited file is kept aside before it is replaced: when the new file cannot be written, the
// old one is still there as the kept copy.
TEST_F(SaveFile, TheResetOfAnEditedFileKeepsItFirst) {
  SaveAndEndRun(3, 250, {});
  std::string edited = SaveText();
  // The digest is the last member, so the first "250" in the text is the coins even if the digest
  // happens to contain the same digits.
  edited.replace(edited.find("250"), 3, "999");
  folder.Write("SavedGame.json", edited);
  // The write that fails is the one of the new defaults. If the edited file were kept only after
  // that write, or not at all, the check below would find no copy.
  engine::DataFolder::FailNextWriteAfter(0);
  LoadInNewRun();
  EXPECT_EQ(folder.Read("SavedGame.json.corrupt"), edited);
}

TEST_F(SaveFile, ValuesOutOfRangeWithAMatchingDigestCountAsEdited) {
  // SaveProgress writes these values with a correct digest, so the digest alone would let them
  // through. The load must check the ranges too: a level is at least 1 and coins are at least 0,
  // and each pair breaks one of these.
  for (auto [level, coins] : {std::pair{-5, 0}, std::pair{0, 10}, std::pair{2, -1}}) {
    SCOPED_TRACE(std::to_string(level) + " " + std::to_string(coins));
    SaveAndEndRun(level, coins, {});
    ExpectDefaults(LoadInNewRun());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Save file modification detected, Resetting your progress !"}));
    SaveData::ResetForTesting();
    log.Clear();
  }
}

// A player who keeps the save elsewhere and links to it keeps the link.
TEST_F(SaveFile, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
  std::filesystem::create_directory(folder.File("elsewhere"));
  // A relative link is resolved from the folder the link is in. Its target does not exist yet, so
  // the first save has to create the file at the far end.
  std::filesystem::create_symlink("elsewhere/mine.json", SavePath());
  SaveAndEndRun(4, 30, {{"Robo", false}});
  // Renaming a finished file over the save's path would replace the link itself and leave the
  // player's own file out of date, so the save must follow the link first.
  EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
  EXPECT_EQ(folder.Read("elsewhere/mine.json"), SaveText());
  SaveData& record = LoadInNewRun();
  EXPECT_EQ(record.Level, 4);
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace core_test
