/*
 * Checks that clips are read from WAV and Ogg Vorbis headers, found by path in the content folder,
 * and reported when they cannot be played. The helpers build files byte by byte in memory, with
 * arguments that spoil one header value at a time. The tests pass those bytes straight to the
 * header reader, or write them to a temporary folder and load them through a clip reference or a
 * scene. A clip fetched directly logs a warning on failure, while one named by a scene logs an
 * error that tells where it was named.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"
#include "tests/support/temp_content.h"

using namespace engine;

namespace {

// Lowest byte first, the order both RIFF and Ogg use: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
// Copies exactly four characters without the terminator, so the text must have at least four.
void Tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A mono 16-bit 8 kHz PCM WAV file of `seconds` of silence, or one with another header.
std::vector<unsigned char> Wav(float seconds, uint16_t format = 1, uint16_t bits = 16, uint16_t channels = 1) {
  // Two bytes a sample, whatever `bits` and `channels` say: 1.5 s gives 12000 samples and 24000
  // bytes. The fraction of a sample is cut off.
  uint32_t data = static_cast<uint32_t>(seconds * 8000) * 2;
  std::vector<unsigned char> b;
  Tag(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 8 + 16 for the format chunk and
  // 8 for the data chunk's head make 36.
  Put32(b, 36 + data);
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, 8000);
  // Bytes per second and, next, bytes per sample frame. Both stay those of mono 16-bit sound, so
  // 24000 bytes at 16000 a second read as 1.5 s.
  Put32(b, 16000);
  Put16(b, 2);
  Put16(b, bits);
  Tag(b, "data");
  Put32(b, data);
  b.resize(b.size() + data, 0);
  return b;
}

// The first and last pages of an Ogg Vorbis stream: 44.1 kHz stereo, 88200 samples (or another
// codec's first packet, or another rate).
std::vector<unsigned char> Ogg(const char* codec = "vorbis", uint32_t rate = 44100) {
  std::vector<unsigned char> b;
  // Writes one page that holds one packet. The granule is the number of samples reached by the end
  // of the page, stored as two 32-bit halves, low half first. The packet's size goes into a single
  // segment entry, so it must stay below 255 bytes, since 255 would mean that the packet
  // continues.
  auto page = [&b](uint64_t granule, std::vector<unsigned char> packet) {
    Tag(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    Put32(b, static_cast<uint32_t>(granule));
    Put32(b, static_cast<uint32_t>(granule >> 32));
    Put32(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
  };
  // The identification packet: type 1, six characters of codec name, version, channel count and
  // rate, then zeros up to 30 bytes. The name must have at least six characters, which is why the
  // Opus row passes "OpusHe".
  std::vector<unsigned char> id = {1};
  id.insert(id.end(), codec, codec + 6);
  Put32(id, 0);
  id.push_back(2);
  Put32(id, rate);
  id.resize(30, 0);
  page(0, id);
  // The last granule gives the length: 88200 samples / 44100 a second = 2 s.
  page(88200, std::vector<unsigned char>(10, 0));
  return b;
}

TEST(AudioClip, LengthComesFromTheFileHeader) {
  AudioClip wav;
  ASSERT_TRUE(AudioClip::ReadHeader(Wav(1.5f), wav));
  EXPECT_FLOAT_EQ(wav.length, 1.5f);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.frequency, 8000);
  AudioClip ogg;
  ASSERT_TRUE(AudioClip::ReadHeader(Ogg(), ogg));
  EXPECT_FLOAT_EQ(ogg.length, 2.0f);
  EXPECT_EQ(ogg.channels, 2);
  AudioClip none;
  EXPECT_FALSE(AudioClip::ReadHeader({'n', 'o', 'p', 'e'}, none));
}

TEST(AudioClip, ClipsLoadFromTheContentFolderByPath) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("shiftbot_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Sounds");
  auto write = [&](const char* name, const std::vector<unsigned char>& bytes) {
    std::ofstream(dir / "Sounds" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
  };
  write("Win.wav", Wav(0.5f));
  write("Roar.ogg", Ogg());
  write("Broken.wav", {'R', 'I', 'F', 'F'});
  Resources::SetContentFolder(dir.string());

  AudioClipRef win("Sounds/Win");
  ASSERT_TRUE(win.Get());
  EXPECT_FLOAT_EQ(win.Get()->length, 0.5f);
  // Compares pointers, not contents: a second reference to the same path must yield the same clip
  // object.
  EXPECT_EQ(win.Get(), AudioClipRef("Sounds/Win").Get()) << "read once and kept";
  EXPECT_FLOAT_EQ(AudioClipRef("Sounds/Roar.ogg").Get()->length, 2.0f);
  LogCapture log;
  EXPECT_FALSE(AudioClipRef("Sounds/Missing").Get());
  EXPECT_FALSE(AudioClipRef("Sounds/Broken").Get());
  EXPECT_FALSE(AudioClipRef("../secret").Get());
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Audio clip Sounds/Missing not found",
                                      "Audio clip Sounds/Broken is neither a WAV nor an Ogg Vorbis file the mixer decodes",
                                      "Audio clip path \"../secret\" leaves the content folder"}));
  // The folder was set through a static call and outlasts this test's locals, so it is reset
  // before the directory goes.
  Resources::SetContentFolder("");
  fs::remove_all(dir);
}

// Content that names a clip the game could not play says so with the file, the object and the
// field, and loading goes on without the clip.
TEST(AudioClip, ContentNamingAClipTheMixerCannotPlayIsReportedWhereItIsNamed) {
  testing_support::TempContent content;
  std::filesystem::create_directories(content.Path() + "/sounds");
  auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
    content.Write("sounds/" + name, std::string(bytes.begin(), bytes.end()));
  };
  const std::string garbage = "not a sound at all";
  struct Row {
    const char* name;
    std::vector<unsigned char> bytes;  // empty: no file
    std::string problem;               // empty: plays
  };
  const std::vector<Row> rows = {
      {"pcm wav", Wav(0.25f), ""},
      {"float wav", Wav(0.25f, 3, 32), ""},
      {"ogg vorbis", Ogg(), ""},
      {"missing", {}, "not found"},
      {"text", std::vector<unsigned char>(garbage.begin(), garbage.end()), "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
      {"riff only", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
      {"mp3 in a wav", Wav(0.25f, 0x55), "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
      {"12-bit pcm", Wav(0.25f, 1, 12), "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
      {"no channels", Wav(0.25f, 1, 16, 0), "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
      {"opus in an ogg", Ogg("OpusHe"), "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
      {"ogg at rate 0", Ogg("vorbis", 0), "is neither a WAV nor an Ogg Vorbis file the mixer decodes"},
  };
  for (const Row& row : rows) {
    // The row's name doubles as the file name, and its first letter picks the extension: a row
    // with Ogg bytes needs a name that starts with 'o', and other rows must not have one.
    const std::string file = std::string(row.name) + (row.name[0] == 'o' ? ".ogg" : ".wav");
    if (!row.bytes.empty()) write(file, row.bytes);
    World world;
    LogCapture log;
    ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": "sounds/)" + file + R"(", "playOnAwake": false}}]}]})", "clips.json"))
        << row.name;
    std::vector<std::string> expected;
    if (!row.problem.empty())
      expected.push_back("clips.json: Speaker: AudioSource.clip: audio clip sounds/" + file + " " + row.problem);
    EXPECT_EQ(log.Texts(LogLevel::Error), expected) << row.name;
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << row.name << ": reported once, in place";
    const AudioSource* source = world.Find("Speaker")->GetComponent<AudioSource>();
    // A clip that could not be read leaves the field empty, though the scene still loads and its
    // object exists.
    EXPECT_EQ(bool(source->clip), row.problem.empty()) << row.name;
  }
}

}  // namespace
