#include "platform/storage/preferences.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

using Values = std::map<std::string, int, std::less<>>;

struct Store {
  std::optional<Values> values;  // empty until read from the file
  bool dirty = false;
  bool keepFile = false;  // the file could not be used nor kept aside: nothing is written over it
};

Store& TheStore() {
  static Store store;
  return store;
}

// No preferences file the game writes comes near this; a larger one is kept aside unread.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

std::optional<int> AsInt(const Json& value) {
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    auto number = value.get<unsigned long long>();
    if (number <= static_cast<unsigned long long>(kMax)) return static_cast<int>(number);
  } else if (value.is_number_integer()) {
    auto number = value.get<long long>();
    if (number >= kMin && number <= kMax) return static_cast<int>(number);
  }
  return std::nullopt;
}

// A file the game cannot use whole is kept aside before anything replaces it: `values` are
// what could be read of it, written back at the next save. When it cannot be kept, this run
// writes nothing over it.
void KeepAside(Store& store, const std::string& path, std::string_view why, std::string_view outcome) {
  const std::optional<std::string> kept = DataFolder::KeepAside(path);
  if (!kept) {
    store.keepFile = true;
    Log::Warning("Preferences file \"" + path + "\" " + std::string(why) + " and could not be kept aside; " +
                 std::string(outcome) + ", and this run saves no preferences over it");
    return;
  }
  store.dirty = true;
  Log::Warning("Preferences file \"" + path + "\" " + std::string(why) + "; kept it as \"" + *kept + "\", " +
               std::string(outcome));
}

// 1. A missing file gives no values silently. 2. One that cannot be read is left as it is and
// never written over. 3. One too large, not a JSON object or with a member that is not a whole
// number in int range: kept aside, with a warning, and the members that are whole numbers kept.
Values ReadFile(Store& store) {
  const std::string path = Preferences::FilePath();
  if (!DataFolder::Exists(path)) return {};
  const std::optional<std::uintmax_t> size = DataFolder::RegularFileSize(path);
  if (size && *size > kMaxFileBytes) {
    KeepAside(store, path, "is " + std::to_string(*size) + " bytes, too large to be one", "using the defaults");
    return {};
  }
  std::optional<std::string> text = DataFolder::ReadText(path);
  if (!text) {
    // Something that is not a file, or a file this run may not read: left as it is.
    store.keepFile = true;
    Log::Warning("Preferences file \"" + path + "\" cannot be read; using the defaults, and this run saves no "
                 "preferences over it");
    DataFolder::Notify("preferences.json cannot be read: preferences are not saved in this run");
    return {};
  }
  JsonResult document = ReadJson(*text, path);
  if (!document) {
    KeepAside(store, path, "is corrupt (" + document.problem.Where() + ")", "using the defaults");
    return {};
  }
  if (!document.value->is_object()) {
    KeepAside(store, path, "is corrupt (line 1, column 1: the file is one JSON object)", "using the defaults");
    return {};
  }
  Values values;
  std::vector<std::string> ignored;
  for (const auto& [key, value] : document.value->items()) {
    std::optional<int> number = AsInt(value);
    if (!number) {
      ignored.push_back(key);
      continue;
    }
    values[key] = *number;
  }
  if (!ignored.empty()) {
    std::string keys;
    for (const std::string& key : ignored) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    KeepAside(store, path, "has values that are not whole numbers (" + keys + ")", "those are ignored");
  }
  return values;
}

// One member per key, sorted. A key that is not valid UTF-8 is written with replacement
// characters rather than failing the whole save.
std::string ToJson(const Values& values) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) document[key] = value;
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Values& Loaded() {
  Store& store = TheStore();
  if (!store.values) store.values = ReadFile(store);
  return *store.values;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int default_value) {
  const Values& values = Loaded();
  auto found = values.find(key);
  return found == values.end() ? default_value : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
  Values& values = Loaded();
  auto found = values.find(key);
  if (found != values.end() && found->second == value) return;
  values.insert_or_assign(std::string(key), value);
  TheStore().dirty = true;
}

bool Preferences::HasKey(std::string_view key) { return Loaded().contains(key); }

void Preferences::DeleteKey(std::string_view key) {
  Values& values = Loaded();
  auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  TheStore().dirty = true;
}

void Preferences::DeleteAll() {
  Values& values = Loaded();
  if (values.empty()) return;
  values.clear();
  TheStore().dirty = true;
}

bool Preferences::Save() {
  Store& store = TheStore();
  if (!store.dirty || !store.values) return true;
  if (store.keepFile) return false;
  if (!DataFolder::WriteText(FilePath(), ToJson(*store.values))) return false;
  store.dirty = false;
  return true;
}

void Preferences::Reload() { TheStore() = Store{}; }

// A new run reads the preferences file again, from the data folder it then has.
ENGINE_RUN_STATE(Preferences, [] { Preferences::Reload(); });

std::string Preferences::FilePath() { return DataFolder::FilePath("preferences.json"); }

}  // namespace engine
