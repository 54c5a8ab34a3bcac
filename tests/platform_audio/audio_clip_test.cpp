#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/storage/resources.h"

using namespace engine;

namespace {

void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void Tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A mono 16-bit 8 kHz WAV file of `seconds` of silence.
std::vector<unsigned char> Wav(float seconds) {
  uint32_t data = static_cast<uint32_t>(seconds * 8000) * 2;
  std::vector<unsigned char> b;
  Tag(b, "RIFF");
  Put32(b, 36 + data);
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, 8000);
  Put32(b, 16000);
  Put16(b, 2);
  Put16(b, 16);
  Tag(b, "data");
  Put32(b, data);
  b.resize(b.size() + data, 0);
  return b;
}

// The first and last pages of an Ogg Vorbis stream: 44.1 kHz stereo, 88200 samples.
std::vector<unsigned char> Ogg() {
  std::vector<unsigned char> b;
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
  std::vector<unsigned char> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  Put32(id, 0);
  id.push_back(2);
  Put32(id, 44100);
  id.resize(30, 0);
  page(0, id);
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
  EXPECT_EQ(win.Get(), AudioClipRef("Sounds/Win").Get()) << "read once and kept";
  EXPECT_FLOAT_EQ(AudioClipRef("Sounds/Roar.ogg").Get()->length, 2.0f);
  LogCapture log;
  EXPECT_FALSE(AudioClipRef("Sounds/Missing").Get());
  EXPECT_FALSE(AudioClipRef("Sounds/Broken").Get());
  EXPECT_FALSE(AudioClipRef("../secret").Get());
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Audio clip Sounds/Missing not found",
                                      "Audio clip Sounds/Broken is neither a WAV nor an Ogg Vorbis file",
                                      "Audio clip path \"../secret\" leaves the content folder"}));
  Resources::SetContentFolder("");
  fs::remove_all(dir);
}

}  // namespace
