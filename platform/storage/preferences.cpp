#include "platform/storage/preferences.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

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
};

Store& TheStore() {
  static Store store;
  return store;
}

void WarnDefaults(const std::string& path, std::string_view why) {
  Log::Warning("Preferences file \"" + path + "\" " + std::string(why) + ", using the defaults");
}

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

// Reads the file: a missing file gives no values silently; an unreadable or corrupt one gives
// no values and a warning. A member that is not a whole number in int range is skipped.
Values ReadFile() {
  const std::string path = Preferences::FilePath();
  if (!DataFolder::Exists(path)) return {};
  std::optional<std::string> text = DataFolder::ReadText(path);
  if (!text) {
    WarnDefaults(path, "cannot be read");
    return {};
  }
  JsonResult document = ReadJson(*text, path);
  if (!document) {
    WarnDefaults(path, "is corrupt (" + document.problem.Where() + ")");
    return {};
  }
  if (!document.value->is_object()) {
    WarnDefaults(path, "is corrupt (line 1, column 1: the file is one JSON object)");
    return {};
  }
  Values values;
  for (const auto& [key, value] : document.value->items()) {
    std::optional<int> number = AsInt(value);
    if (!number) {
      Log::Warning("Preferences file \"" + path + "\": the value of \"" + key +
                   "\" is not a whole number, ignored");
      continue;
    }
    values[key] = *number;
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
  if (!store.values) store.values = ReadFile();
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
  if (!DataFolder::WriteText(FilePath(), ToJson(*store.values))) return false;
  store.dirty = false;
  return true;
}

void Preferences::Reload() { TheStore() = Store{}; }

// A new run reads the preferences file again, from the data folder it then has.
ENGINE_RUN_STATE(Preferences, [] { Preferences::Reload(); });

std::string Preferences::FilePath() { return DataFolder::FilePath("preferences.json"); }

}  // namespace engine
