/*
 * Checks which web addresses may be opened, what happens to them, and the process-wide settings
 * for quitting, frame rate, graphics device, quality and screen mode. An address is first checked
 * for its scheme; a headless run then records it, while a normal run starts xdg-open, found
 * through PATH. The state is static and outlives a test, so the fixture resets the application
 * around each of its tests. The SystemInfo tests have no fixture and put back what they change
 * themselves.
 */
#include "platform/core/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/log.h"
#include "tests/platform_storage/temp_folder.h"

namespace engine {
namespace {

using storage_test::ScopedEnv;
using storage_test::TempFolder;

class ApplicationTest : public ::testing::Test {
 protected:
  // Headless is the starting point, so no real browser is launched. The two tests that need the
  // opener switch it off after pointing PATH at a folder of their own.
  void SetUp() override {
    Application::Reset();
    Application::SetHeadless(true);
  }
  void TearDown() override {
    Application::Reset();
    Application::SetHeadless(false);
  }
  LogCapture log;
};

// Besides other schemes, the list holds near misses: one slash instead of two, a scheme with no
// host, a missing scheme, a leading space and a word that a program would read as an option.
TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  const std::string refused[] = {
      "ftp://example.com/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:a@example.com",
      "market://details?id=com.zumira.robots",
      "",
      "http:/example.com",
      "http://",
      "example.com",
      " https://example.com",
      "--help",
  };
  for (const std::string& address : refused) {
    SCOPED_TRACE(address);
    // Emptied for each address, so the comparison below proves exactly one warning per refusal.
    log.Clear();
    EXPECT_FALSE(Application::OpenURL(address));
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{
                  {LogLevel::Warning, "Refused to open \"" + address +
                                          "\": only http:// and https:// addresses are opened"}}));
  }
  // An accepted address would have been recorded in this headless run, so the empty list shows
  // that refusal comes before recording.
  EXPECT_TRUE(Application::OpenedURLs().empty());
}

// The upper-case address shows that the scheme is matched without regard to case, and that the
// address is recorded as given, not normalised.
TEST_F(ApplicationTest, HeadlessRunRecordsTheAddressesItWouldOpen) {
  const std::vector<std::string> addresses = {
      "https://play.google.com/store/apps/details?id=com.zumira.robots",
      "http://example.com/privacy",
      "HTTPS://EXAMPLE.COM/terms",
  };
  for (const std::string& address : addresses) EXPECT_TRUE(Application::OpenURL(address));

  EXPECT_EQ(Application::OpenedURLs(), addresses);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Opening web address: " + addresses[0],
                                                   "Opening web address: " + addresses[1],
                                                   "Opening web address: " + addresses[2]}));
  Application::ClearOpenedURLs();
  EXPECT_TRUE(Application::OpenedURLs().empty());
}

// The opener gets the address as its single argument, with no shell to interpret it.
TEST_F(ApplicationTest, OpenerIsStartedWithTheAddressAsOneArgument) {
  TempFolder bin;
  const std::string out = bin.File("arguments");
  // A small script takes the opener's place and writes its argument count, then each argument on a
  // line. It writes to a .part file and renames it, so the waiting loop below cannot see a
  // half-written result.
  bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out + ".part' && mv '" +
                            out + ".part' '" + out + "'\n");
  // The script needs its execute permission before it can be started.
  std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
  // The test folder comes first so that its script wins over an installed xdg-open. The system
  // folders stay in the list because the script calls mv.
  ScopedEnv path("PATH", (bin.Path() + ":/usr/bin:/bin").c_str());
  Application::SetHeadless(false);

  // If a shell read this address, the $(touch ...) part would create the file pwned, and the
  // blank, semicolon and bar would split it into several words or commands.
  const std::string address = "https://example.com/?q=$(touch " + bin.File("pwned") + ");a b|c`id`";
  ASSERT_TRUE(Application::OpenURL(address));

  // The script runs as a separate process and may finish after OpenURL returns. The loop waits at
  // most 500 x 10 ms, about 5 seconds, and ends as soon as the file appears.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The leading 1 is the argument count; the unchanged address follows it.
  EXPECT_EQ(bin.Read("arguments"), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(bin.File("pwned")));
  EXPECT_TRUE(Application::OpenedURLs().empty()) << "only a headless run records addresses";
}

// With nothing but an empty folder in PATH the program cannot be found. The failure to start must
// come back to the caller as false, along with the system's reason in the log.
TEST_F(ApplicationTest, MissingOpenerIsReportedAsAnError) {
  TempFolder empty_bin;
  ScopedEnv path("PATH", empty_bin.Path().c_str());
  Application::SetHeadless(false);

  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Cannot start xdg-open for \"https://example.com\": No such file or directory"}));
}

TEST_F(ApplicationTest, QuitRequestAndFrameRate) {
  EXPECT_FALSE(Application::QuitRequested());
  // -1 is the value before a rate has been set, and Reset brings it back.
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  Application::Quit();
  Application::SetTargetFrameRate(30);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  Application::Reset();
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  EXPECT_STREQ(Application::PlatformName(), "Linux");
}

TEST(SystemInfoTest, DeviceDescription) {
  EXPECT_FALSE(SystemInfo::ProcessorType().empty());
  EXPECT_NE(SystemInfo::ProcessorType(), "unknown") << "this machine has a /proc/cpuinfo";
  EXPECT_EQ(SystemInfo::ProcessorCount(), static_cast<int>(std::thread::hardware_concurrency()));
  EXPECT_GT(SystemInfo::SystemMemoryMB(), 0);

  EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "none");
  EXPECT_EQ(SystemInfo::GraphicsMemoryMB(), 0);
  SystemInfo::SetGraphicsDevice("llvmpipe", 512);
  EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "llvmpipe");
  EXPECT_EQ(SystemInfo::GraphicsMemoryMB(), 512);
  // Puts back the values expected at the top, so the test also passes when repeated in the same
  // process.
  SystemInfo::SetGraphicsDevice("none", 0);
}

TEST(SystemInfoTest, QualityLevelsAndScreenMode) {
  EXPECT_EQ(SystemInfo::QualityLevelNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(SystemInfo::QualityLevel(), 2);
  // With three levels the valid indexes are 0 to 2, and others are clamped: -3 becomes 0 and 7
  // becomes 2.
  for (auto [set, expected] : {std::pair{0, 0}, {1, 1}, {-3, 0}, {7, 2}}) {
    SystemInfo::SetQualityLevel(set);
    EXPECT_EQ(SystemInfo::QualityLevel(), expected) << set;
  }
  SystemInfo::SetQualityLevel(2);

  EXPECT_EQ(SystemInfo::CurrentScreenMode().ToString(), "1280 x 720 @ 60Hz");
  EXPECT_FALSE(SystemInfo::CurrentScreenMode().fullscreen);
  // Kept so that the mode can be restored below. The text form leaves out the fullscreen flag: the
  // mode set next is fullscreen, yet its text shows size and rate alone.
  const ScreenMode old = SystemInfo::CurrentScreenMode();
  SystemInfo::SetCurrentScreenMode({1920, 1080, 144, true});
  EXPECT_EQ(SystemInfo::CurrentScreenMode().ToString(), "1920 x 1080 @ 144Hz");
  SystemInfo::SetCurrentScreenMode(old);
}

}  // namespace
}  // namespace engine
