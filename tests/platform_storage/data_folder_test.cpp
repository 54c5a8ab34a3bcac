/*
 * Runs the static DataFolder functions against real directories: choosing and creating the folder,
 * writing and deleting files, following links, and claiming the folder for one run. DataFolder
 * keeps state for the whole process (an override, an armed write failure, a claim), so the tests
 * set what they need and put it back before they end. The fixture covers the tests that work
 * inside a given folder, while plain tests cover the choice of the folder and its creation. Log
 * texts are compared as whole strings, so rewording a message in the storage code means changing
 * it here too.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "tests/platform_storage/temp_folder.h"

namespace engine {
namespace {

using storage_test::ScopedEnv;
using storage_test::TempFolder;

class DataFolderTest : public ::testing::Test {
 protected:
  // The members are built before SetUp and destroyed after TearDown, so the override names a live
  // folder for as long as the test body runs.
  void SetUp() override { DataFolder::SetOverride(temp.Path()); }
  void TearDown() override { DataFolder::SetOverride(""); }

  TempFolder temp;
  LogCapture log;
};

// Each row takes away the strongest source left in the row before, so the next one in line has to
// win. No fixture here, because the override is itself one of the inputs.
TEST(DataFolderChoice, OverrideThenEnvironmentThenXdgThenHome) {
  TempFolder base;
  const std::string b = base.Path();
  // Paths starting with a slash are meant below the base folder, and null means the source is not
  // set. Only the XDG and HOME results get a subfolder appended; the override and the data
  // variable are taken as they are.
  struct Case {
    const char* override_dir;
    const char* data_dir;
    const char* xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/o", "/d", "/x", "/o"},
      {nullptr, "/d", "/x", "/d"},
      {nullptr, nullptr, "/x", "/x/shiftbot"},
      {nullptr, nullptr, "relative/xdg", "/home/.local/share/shiftbot"},  // relative XDG ignored
      {nullptr, nullptr, nullptr, "/home/.local/share/shiftbot"},
  };
  auto in_base = [&](const char* dir) { return dir ? b + dir : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv data_dir("SHIFTBOT_DATA_DIR", c.data_dir ? in_base(c.data_dir).c_str() : nullptr);
    // A relative value goes in unchanged: putting the base in front would make it absolute, and
    // the row would no longer test that relative values are ignored.
    std::string xdg = c.xdg && c.xdg[0] == '/' ? in_base(c.xdg) : (c.xdg ? c.xdg : "");
    ScopedEnv xdg_env("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
    ScopedEnv home("HOME", in_base("/home").c_str());
    DataFolder::SetOverride(in_base(c.override_dir));

    // Path() both chooses and creates the folder. The last two rows end at the same folder, so the
    // last one also covers a folder that already exists.
    const std::string folder = DataFolder::Path();
    EXPECT_EQ(folder, b + c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "created on first use";
  }
  DataFolder::SetOverride("");
}

TEST_F(DataFolderTest, WriteReadExistsDelete) {
  const std::string path = DataFolder::FilePath("SavedGame.json");
  EXPECT_EQ(path, temp.Path() + "/SavedGame.json");
  EXPECT_FALSE(DataFolder::Exists(path));

  ASSERT_TRUE(DataFolder::WriteText(path, "first"));
  // The second write has to replace the whole text, not add to it.
  ASSERT_TRUE(DataFolder::WriteText(path, "second\nline"));
  EXPECT_TRUE(DataFolder::Exists(path));
  EXPECT_EQ(DataFolder::ReadText(path), "second\nline");
  // Writes go through a temporary file in the same folder, so a single name left shows that it was
  // cleaned up.
  EXPECT_EQ(temp.Names(), std::set<std::string>{"SavedGame.json"});

  EXPECT_TRUE(DataFolder::Delete(path));
  EXPECT_FALSE(DataFolder::Exists(path));
  EXPECT_TRUE(DataFolder::Delete(path)) << "a missing file counts as deleted";
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DataFolderTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string path = DataFolder::FilePath("SavedGame.json");
  const std::string old_text = "{\"Level\": 3, \"Coins\": 120}";
  ASSERT_TRUE(DataFolder::WriteText(path, old_text));

  // Two points of failure, with the same demands on both: the old text is intact, no other file is
  // left, and exactly one error is logged.
  for (std::size_t fail_after : {std::size_t{0}, std::size_t{7}}) {
    SCOPED_TRACE(fail_after);
    // Without this the second pass would also see the error of the first.
    log.Clear();
    DataFolder::FailNextWriteAfter(fail_after);
    EXPECT_FALSE(DataFolder::WriteText(path, "{\"Level\": 4, \"Coins\": 9999}"));

    EXPECT_EQ(temp.Read("SavedGame.json"), old_text);
    EXPECT_EQ(temp.Names(), std::set<std::string>{"SavedGame.json"});
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{{LogLevel::Error, "Cannot write the file \"" + path +
                                                           "\": simulated write failure"}}));
  }

  EXPECT_TRUE(DataFolder::WriteText(path, "new")) << "the hook fails one write only";
  EXPECT_EQ(temp.Read("SavedGame.json"), "new");
}

TEST_F(DataFolderTest, ReadAndWriteErrorsNameTheFileAndTheReason) {
  const std::string missing = temp.File("missing.json");
  EXPECT_EQ(DataFolder::ReadText(missing), std::nullopt);

  // WriteText does not create missing parent folders. It fails at the temporary file, which would
  // have to lie beside the target.
  const std::string no_folder = temp.File("no/such/folder/file.json");
  EXPECT_FALSE(DataFolder::WriteText(no_folder, "x"));

  // One error per failed call, in the order of the calls; the reason at the end is the system's
  // own text for the error.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Cannot read the file \"" + missing + "\": No such file or directory",
                "Cannot write the file \"" + no_folder + "\": cannot create a temporary file in " +
                    temp.File("no/such/folder") + ": No such file or directory"}));
  EXPECT_EQ(temp.Names(), std::set<std::string>{});
}

TEST(DataFolderJoin, JoinsWithOneSeparator) {
  EXPECT_EQ(DataFolder::Join("/data", "SavedGame.json"), "/data/SavedGame.json");
  EXPECT_EQ(DataFolder::Join("/data/", "SavedGame.json"), "/data/SavedGame.json");
  EXPECT_EQ(DataFolder::Join("", "SavedGame.json"), "SavedGame.json");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What a run killed in the middle of a write leaves is gone when the next run claims the
// folder; files of the player's own that merely look alike stay.
TEST_F(DataFolderTest, ClaimRemovesTheTemporaryFilesOfAnInterruptedWrite) {
  // Only the first two have the full form: a leading dot, a file name, ".tmp-" and six characters.
  // Of the others, "notes.tmp-123456" lacks the dot, ".hidden.tmp-short" has five characters at
  // the end, and ".tmp-abcdef" has no file name in front.
  for (const char* name : {".SavedGame.json.tmp-a1B2c3", ".preferences.json.tmp-Zz9Yy8", "SavedGame.json",
                           "notes.tmp-123456", ".hidden.tmp-short", ".tmp-abcdef"})
    temp.Write(name, "x");
  EXPECT_EQ(DataFolder::ClaimForThisRun(), DataFolder::Claim::Claimed);
  EXPECT_EQ(DataFolder::ClaimForThisRun(), DataFolder::Claim::Claimed) << "a second claim of the same run";
  // The claim belongs to the process, so it would outlive this test if it were not given back.
  DataFolder::ReleaseClaim();
  EXPECT_EQ(temp.Names(), (std::set<std::string>{"SavedGame.json", "notes.tmp-123456", ".hidden.tmp-short",
                                                 ".tmp-abcdef"}));
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Removed 2 unfinished temporary files from " + temp.Path()});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

namespace fs = std::filesystem;

// symlink_status looks at the path itself and does not follow a link, so a link still in place
// could not pass for the file behind it.
fs::perms Mode(const std::string& path) { return fs::symlink_status(path).permissions(); }

// A file name of the folder that is a link: written through while the file it leads to lies in
// the folder; a link that leads out of it is replaced by a file of the game's own, the outside
// file keeps its text and its mode, and one warning names both.
TEST_F(DataFolderTest, ALinkIsWrittenThroughOnlyToAFileInsideTheFolder) {
  // The fourth row reaches this folder through "..", which works only while both temporary folders
  // have the same parent.
  TempFolder outside;
  struct Case {
    const char* name;
    std::string link;     // what the link holds
    std::string target;   // the file it ends at
    bool inside;
  };
  // The rows show that the text of a link does not decide, only where it ends: one starts inside
  // and hops out, another leaves through ".." and comes back in.
  const Case cases[] = {
      {"preferences.json", "kept/preferences.json", temp.File("kept/preferences.json"), true},
      {"Rewards.json", temp.File("kept/Rewards.json"), temp.File("kept/Rewards.json"), true},
      {"SavedGame.json", outside.File("mine.json"), outside.File("mine.json"), false},
      {"preferences2.json", "../" + fs::path(outside.Path()).filename().string() + "/prefs.json",
       outside.File("prefs.json"), false},
      {"SavedGame2.json", "kept/hop.json", outside.File("hop-end.json"), false},  // in, then out
      {"SavedGame3.json", "kept/../../" + fs::path(temp.Path()).filename().string() + "/kept/x.json",
       temp.File("kept/x.json"), true},
  };
  // Both must exist before the loop: the links resolve through "kept", and the hop leads on to a
  // file that its row creates.
  fs::create_directory(temp.File("kept"));
  fs::create_symlink(outside.File("hop-end.json"), temp.File("kept/hop.json"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    std::ofstream(c.target) << "the player's own";
    // Mode 0644 is set outright so that the umask has no say, and it differs from the 0600 of
    // files the game creates. A target that was replaced instead of written through would show.
    fs::permissions(c.target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    const fs::perms before = Mode(c.target);
    const std::string path = temp.File(c.name);
    fs::create_symlink(c.link, path);

    ASSERT_TRUE(DataFolder::WriteText(path, "first"));
    // For a link leading outside, the first write puts a regular file in its place, so this one
    // finds no link and must not warn again.
    ASSERT_TRUE(DataFolder::WriteText(path, "second"));

    EXPECT_EQ(Mode(c.target), before) << "the mode of a file the game did not create";
    if (c.inside) {
      EXPECT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(DataFolder::ReadText(c.target), "second");
      EXPECT_TRUE(log.Entries().empty());
    } else {
      EXPECT_FALSE(fs::is_symlink(path));
      EXPECT_EQ(DataFolder::ReadText(path), "second");
      EXPECT_EQ(DataFolder::ReadText(c.target), "the player's own");
      EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write) << "a file the game created";
      // The warning names the file at the end of the chain: for the row with the hop that is
      // "hop-end.json", not "kept/hop.json".
      EXPECT_EQ(log.Texts(), std::vector<std::string>{"The file \"" + path + "\" was a link to \"" + c.target +
                                                      "\" outside the data folder; wrote a file of its own in its "
                                                      "place and left \"" + c.target + "\" untouched"})
          << "once, for the first write";
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The claim is a lock on the folder itself: another holder of the folder (another copy of the
// game) is refused, with or without any file in it, and is let in once the claim is released.
TEST_F(DataFolderTest, TheClaimIsALockOnTheFolderThatNoDeletionTakesAway) {
  ASSERT_EQ(DataFolder::ClaimForThisRun(), DataFolder::Claim::Claimed);
  // A lock kept in a file inside the folder would be lost here.
  for (const auto& entry : fs::directory_iterator(temp.Path())) fs::remove_all(entry.path());
  // flock locks belong to the open file description, so a second open in the same process
  // conflicts just as another process would.
  const int other = ::open(temp.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the folder is still held";
  DataFolder::ReleaseClaim();
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  // The claim has to come back with an answer at once instead of waiting for the other holder.
  EXPECT_EQ(DataFolder::ClaimForThisRun(), DataFolder::Claim::InUse) << "while another holds it";
  ::close(other);
  // Closing the only descriptor of the other open dropped its lock.
  EXPECT_EQ(DataFolder::ClaimForThisRun(), DataFolder::Claim::Claimed);
  DataFolder::ReleaseClaim();
}

// Whatever the umask, the data folder and every folder created on the way to it are the
// player's alone; a folder that already exists keeps its mode, with a warning when every user
// may write in it.
TEST(DataFolderCreation, EveryFolderItCreatesIsThePlayersAlone) {
  TempFolder base;
  LogCapture log;
  // With a umask of 0, folders made with the usual 0777 would stay open to everyone, so the 0700
  // expected below must come from the code that creates them. The umask holds for the whole
  // process and is put back right after the call.
  const mode_t umask_before = ::umask(0);
  ScopedEnv data_dir("SHIFTBOT_DATA_DIR", nullptr);
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", base.Path().c_str());
  const std::string folder = DataFolder::Path();
  ::umask(umask_before);
  EXPECT_EQ(folder, base.File(".local/share/shiftbot"));
  for (const char* made : {".local", ".local/share", ".local/share/shiftbot"})
    EXPECT_EQ(fs::status(base.File(made)).permissions(), fs::perms::owner_all) << made;
  EXPECT_TRUE(log.Entries().empty());

  // Stands in for a folder that was already there with loose permissions. Two calls follow, so a
  // warning given per call would show up twice.
  fs::permissions(folder, fs::perms::all);
  DataFolder::Path();
  DataFolder::FilePath("SavedGame.json");
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::all) << "a folder the game did not create keeps its mode";
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"The data folder \"" + folder +
                                     "\" can be written by every user of this computer, who could change or replace "
                                     "the progress in it"})
      << "once";
}

}  // namespace
}  // namespace engine
