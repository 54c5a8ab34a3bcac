// The preferences file: whatever it holds, reading it gives whole numbers or the defaults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"

namespace {

// Each fuzz input replaces the preferences file in one temporary data folder, is reloaded and then
// queried. The first call creates that folder and makes it the data folder override; later calls
// return the same path.
std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/shiftbot-fuzz-prefs-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::DataFolder::SetOverride(pattern);
    engine::Log::SetEchoToStderr(false);
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = Folder();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Reload reads it.
  std::ofstream(folder + "/preferences.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Preferences::Reload();
  engine::Preferences::GetInt("Bullets", 30);
  engine::Preferences::HasKey("RateUs");
  return 0;
}
