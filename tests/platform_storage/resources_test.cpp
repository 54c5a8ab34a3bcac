/*
 * Checks how named resources are looked up in the content folder. Text is found by its exact name
 * or with a known extension added; pictures are PNG files whose size is read from the header while
 * the bytes stay as they are. A missing resource is silent, but a file that is no PNG, or a path
 * that leaves the folder, gives no result and a warning. The last test covers how the content
 * folder itself is chosen.
 */
#include "platform/storage/resources.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform_storage/temp_folder.h"

namespace engine {
namespace {

using storage_test::ScopedEnv;
using storage_test::TempFolder;

// A PNG file's signature and header chunk, then an end chunk (the checksums are not read).
std::string PngBytes(unsigned width, unsigned height) {
  // PNG stores numbers with the highest byte first; each cast keeps the lowest 8 bits of the
  // shifted value. 192 becomes the bytes 0, 0, 0, 192.
  auto be32 = [](unsigned v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  std::string png = "\x89PNG\r\n\x1A\n";
  // The 13 bytes of header data are width, height and five more. Those five need an explicit
  // length because they contain zero bytes, at which a plain literal would end.
  png += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  png += be32(0);  // checksum
  png += be32(0) + "IEND" + be32(0);
  return png;
}

// The content folder sits inside a larger folder that also holds a file outside it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real file just outside the content folder: a path that got out would find this text, and
    // the test would notice.
    temp.Write("secret.txt", "outside the content folder");
    content = temp.File("content");
    Resources::SetContentFolder(content);
  }
  void TearDown() override { Resources::SetContentFolder(""); }
  // Takes a path relative to the content folder, as the loaders do.
  void Add(const std::string& path, const std::string& text) {
    temp.Write("content/" + path, text);
  }

  TempFolder temp;
  std::string content;
  LogCapture log;
};

TEST_F(ResourcesTest, TextIsFoundAsGivenOrWithAKnownExtension) {
  // The files overlap on purpose: one name exists with and without an extension, one as both .txt
  // and .json, and one as a folder beside an .xml file.
  Add("CrossPromotion/Developers/Zumira.xml", "<games/>");
  Add("CrossPromotion/Developers/Besktal", "as given");
  Add("CrossPromotion/Developers/Besktal.txt", "txt");
  Add("Both.txt", "txt first");
  Add("Both.json", "{}");
  Add("Settings.json", "{\"a\": 1}");
  Add("Folder/inside.txt", "");
  Add("Folder.xml", "the folder itself is no text");

  struct Case {
    const char* path;
    std::optional<std::string> text;
  };
  // The exact name wins over an added extension, and .txt is tried before .json. A folder does not
  // count as a match, so the search goes on and finds Folder.xml.
  const Case cases[] = {
      {"CrossPromotion/Developers/Zumira", "<games/>"},
      {"CrossPromotion/Developers/Zumira.xml", "<games/>"},
      {"CrossPromotion/Developers/Besktal", "as given"},
      {"Both", "txt first"},
      {"Settings", "{\"a\": 1}"},
      {"Folder", "the folder itself is no text"},
      {"CrossPromotion/Developers/Nivora", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Resources::LoadText(c.path), c.text);
  }
  EXPECT_TRUE(log.Entries().empty()) << "a missing resource is not an error here";
}

TEST_F(ResourcesTest, PictureKeepsItsBytesAndReadsItsSize) {
  const std::string png = PngBytes(192, 64);
  Add("CrossPromotion/Icons/Zumira/com.zumira.robots.png", png);

  // The name already contains dots, yet .png is still added to it; what follows the last dot is
  // not taken for an extension.
  std::optional<Picture> picture =
      Resources::LoadPicture("CrossPromotion/Icons/Zumira/com.zumira.robots");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 192);
  EXPECT_EQ(picture->height, 64);
  EXPECT_EQ(picture->path, content + "/CrossPromotion/Icons/Zumira/com.zumira.robots.png");
  // The complete file is kept, signature and end chunk included, not just the picture data.
  EXPECT_EQ(std::string(picture->bytes.begin(), picture->bytes.end()), png);

  EXPECT_EQ(Resources::LoadPicture("CrossPromotion/Icons/Zumira/com.missing"), std::nullopt);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, FileThatIsNotAPngIsRefused) {
  std::string zero_width = PngBytes(0, 10);
  std::string bad_signature = PngBytes(4, 4);
  // Changes the P of the signature and leaves the rest of the file valid.
  bad_signature[1] = 'X';
  Add("text.png", "just some text, long enough to hold a picture header");
  Add("zero.png", zero_width);
  Add("signature.png", bad_signature);
  // The first 20 bytes are the signature (8), the chunk's length and type (8) and the width (4),
  // so the file ends before the height.
  Add("short.png", PngBytes(4, 4).substr(0, 20));

  for (const char* name : {"text", "zero", "signature", "short"}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_EQ(Resources::LoadPicture(name), std::nullopt);
    EXPECT_EQ(
        log.Entries(),
        (std::vector<LogEntry>{{LogLevel::Warning, "The resource file \"" + content + "/" + name +
                                                       ".png\" is not a PNG picture"}}));
  }
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderAreRefused) {
  Add("CrossPromotion/Icons/Zumira/x.png", PngBytes(1, 1));
  // The list includes an existing absolute path and a path that leads merely back to the content
  // folder. The last entry is built with its length, 28, so that the zero byte and the text after
  // it are kept; otherwise it would end at CrossPromotion.
  const std::string escapes[] = {
      "../secret",
      "../secret.txt",
      "CrossPromotion/../../secret",
      "CrossPromotion/..",
      "/etc/passwd",
      temp.File("secret.txt"),
      "..",
      "",
      std::string("CrossPromotion\0/../../secret", 28),
  };
  for (const std::string& path : escapes) {
    SCOPED_TRACE(path);
    log.Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    EXPECT_EQ(Resources::LoadPicture(path), std::nullopt);
    const std::string warning =
        "Refused the resource path \"" + path + "\": it leaves the content folder";
    // Both loaders apply the same check, so each path gives the same warning twice.
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{{LogLevel::Warning, warning}, {LogLevel::Warning, warning}}));
  }
  // A single dot stays in the same folder and is accepted, so the check does not refuse every path
  // with a dot segment.
  EXPECT_TRUE(Resources::LoadPicture("CrossPromotion/Icons/Zumira/./x").has_value());
}

TEST(ResourcesFolder, SetFolderThenEnvironmentThenDefault) {
  Resources::SetContentFolder("/chosen");
  // Set while a folder has already been chosen in code, to show that the chosen one goes before
  // the environment.
  ScopedEnv env("SHIFTBOT_CONTENT_DIR", "/from/env");
  EXPECT_EQ(Resources::ContentFolder(), "/chosen");
  Resources::SetContentFolder("");
  EXPECT_EQ(Resources::ContentFolder(), "/from/env");
  // A second guard on the same variable. Local objects are destroyed in reverse order, so this one
  // ends before the outer one.
  ScopedEnv unset("SHIFTBOT_CONTENT_DIR", nullptr);
  const std::string folder = Resources::ContentFolder();
  // Where the test program lies differs between machines, so the check covers the ending and the
  // leading slash, not the whole path.
  EXPECT_TRUE(folder.ends_with("/content") && folder.front() == '/') << "beside the test program, not in the current directory: " << folder;
}

}  // namespace
}  // namespace engine
