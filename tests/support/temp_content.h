#pragma once
// A content folder of a test's own: a fresh temporary folder that Resources reads from while the
// object lives; removed, and the default content folder back, when the test ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/resources.h"

namespace testing_support {

class TempContent {
 public:
  TempContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shiftbot-content-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    engine::Resources::SetContentFolder(path_);
  }
  ~TempContent() {
    engine::Resources::SetContentFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::string& Path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

}  // namespace testing_support
