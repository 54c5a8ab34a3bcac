// Every shipped content file with every key in turn given a value of another type (one change
// per load): the reader the content check uses for that file reports a problem and goes on.
// The files are read from a copy of the content folder, so templates and scenes still find the
// templates, clips and pictures they name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/anim_clip_file.h"
#include "platform/anim/anim_graph_file.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/storage/resources.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every JSON file of the shipped content, as paths relative to the content folder.
std::vector<std::string> ShippedFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(SHIFTBOT_SOURCE_CONTENT_DIR))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(fs::relative(entry.path(), SHIFTBOT_SOURCE_CONTENT_DIR).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

// A value of another type, one that no field takes in place of the original: a text, a
// record or a flag becomes a list (a layer's {"name": [1]}), a number a text, a list a flag.
// (A list does not become a number: a layer mask is a list of names or the mask's number; a
// flag does not become a text: a call's argument may be either.)
engine::Json Swapped(const engine::Json& value) {
  if (value.is_array()) return true;
  if (value.is_number()) return "x";
  return engine::Json::array({1});
}

// Every member of every object in a file: its JSON pointer, and what the reader reads it as:
// the member's key path with list places left out, a component's fields from its type on, an
// object's children folded into one level and an override's object path left out. Two keys
// read alike are read by the same code; the sweep changes each way of reading once, unless
// SHIFTBOT_SWEEP_EVERY_KEY is set.
struct Key {
  engine::Json::json_pointer pointer;
  std::string reading;
};

void Keys(const engine::Json& value, const engine::Json::json_pointer& at, const std::string& reading,
          std::vector<Key>& out) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      std::string read = reading + "/" + key;
      if (reading.ends_with("/overrides")) read = reading + "/<object>";
      else if (key == "children" && reading.find("/children") != std::string::npos)
        read = reading.substr(0, reading.find("/children") + 9);
      out.push_back({at / key, read});
      Keys(member, at / key, read, out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      const engine::Json& item = value[i];
      const bool component = reading.ends_with("/components") && item.is_object() && item.contains("type") &&
                             item["type"].is_string();
      Keys(item, at / i, component ? "<" + item["type"].get<std::string>() + ">" : reading, out);
    }
  }
}

// A copy of the shipped content folder that the readers read from while the test lives.
class ContentCopy {
 public:
  ContentCopy() {
    std::string pattern = (fs::temp_directory_path() / "shiftbot-sweep-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = fs::path(pattern) / "content";
    fs::copy(SHIFTBOT_SOURCE_CONTENT_DIR, path_, fs::copy_options::recursive);
    engine::Resources::SetContentFolder(path_.string());
  }
  ~ContentCopy() {
    engine::Resources::SetContentFolder("");
    std::error_code ignored;
    fs::remove_all(path_.parent_path(), ignored);
  }
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(path_ / file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  fs::path path_;
};

// The problems the content check finds in `file` (its text already in the content folder).
// Animation graphs and clips are read by the templates that name them, each once and kept,
// so they are read here by the same reader straight from the text.
int Problems(const std::string& file, const std::string& text) {
  const int before = engine::Content::ProblemCount();
  if (file.starts_with("anim/clips/")) {
    engine::AnimClipFile::Parse(text, file);
  } else if (file.starts_with("anim/")) {
    engine::AnimGraphFile::Parse(text, file);
  } else {
    const int found = engine::CheckContentFile(file);
    EXPECT_GE(found, 0) << file << " is a kind of content file the check does not read";
    return found;
  }
  return engine::Content::ProblemCount() - before;
}

// Cheap files first, so that a way of reading shared with a scene is tried on a template.
int Cost(const std::string& file) {
  if (file.starts_with("scenes/")) return 3;
  if (file.starts_with("templates/")) return 2;
  return file.starts_with("anim/") ? 0 : 1;
}

TEST(ContentTypeSweep, EveryKeyOfAnotherTypeIsReportedAndTheReadGoesOn) {
  std::vector<std::string> files = ShippedFiles();
  std::stable_sort(files.begin(), files.end(),
                   [](const std::string& a, const std::string& b) { return Cost(a) < Cost(b); });
  const bool everyKey = std::getenv("SHIFTBOT_SWEEP_EVERY_KEY") != nullptr;
  ContentCopy content;
  std::set<std::string> tried;
  std::size_t keysSeen = 0, changes = 0;
  int silent = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string original = ReadFile(fs::path(SHIFTBOT_SOURCE_CONTENT_DIR) / file);
    const engine::Json doc = engine::Json::parse(original);
    ASSERT_EQ(Problems(file, original), 0) << file << " as shipped";
    // What a file is read as: scenes and templates by the content builder, the rest each by its own reader.
    const std::string kind = Cost(file) >= 2 ? file.substr(0, file.find('/'))
                             : file.starts_with("anim/clips/") ? "clip"
                             : file.starts_with("anim/")       ? "graph"
                                                               : file;
    std::vector<Key> keys;
    Keys(doc, engine::Json::json_pointer(), kind, keys);
    keysSeen += keys.size();
    for (const Key& key : keys) {
      if (!everyKey && !tried.insert(key.reading).second) continue;
      ++changes;
      engine::Json mutated = doc;
      mutated[key.pointer] = Swapped(doc[key.pointer]);
      const std::string text = mutated.dump(1);
      content.Write(file, text);
      int found = 0;
      try {
        found = Problems(file, text);
      } catch (const std::exception& e) {
        ADD_FAILURE() << file << " " << key.pointer.to_string() << ": the read stopped with " << e.what();
        continue;
      }
      if (found == 0 && ++silent <= 20)
        ADD_FAILURE() << file << " " << key.pointer.to_string() << " = " << mutated[key.pointer].dump()
                      << " passed without a problem";
    }
    content.Write(file, original);
  }
  EXPECT_EQ(silent, 0) << silent << " of " << changes << " changed keys passed without a problem";
  std::printf("content type sweep: %zu files, %zu keys, %zu changed one at a time\n", files.size(), keysSeen,
              changes);
}

}  // namespace
