/*
 * Turns a SaveData record into the JSON text of the save file and back. Writing builds one object
 * member by member and dumps it indented. Reading parses the text, then passes the object down
 * through one reader per member type, each returning false at the first value of the wrong type or
 * range. The result replaces the caller's record only when everything was accepted, so a refused
 * text changes nothing in it. The digest is only carried along here, neither computed nor
 * compared.
 */
#include "core/save_file_format.h"

#include <climits>
#include <cstdint>

#include "platform/core/json_reader.h"

namespace game {
namespace {

using engine::Json;

Json PlayerJson(const PlayerStats& player) {
  Json json = Json::object();
  json["Name"] = player.Name;
  json["Lock"] = player.Lock;
  return json;
}

// A whole number that fits an int.
bool ReadInt(const Json& json, int& out) {
  // Unsigned values are tested first because is_number_integer() is true for them too:
  // 18446744073709551615 read as int64 would turn into -1 and pass the range check below.
  if (json.is_number_unsigned()) {
    if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
  } else if (json.is_number_integer()) {
    std::int64_t value = json.get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) return false;
  } else {
    return false;
  }
  out = json.get<int>();
  return true;
}

// A missing member keeps the default of PlayerStats, so an entry without "Lock" reads as locked.
bool ReadPlayer(const Json& json, PlayerStats& player) {
  if (!json.is_object()) return false;
  if (auto it = json.find("Name"); it != json.end()) {
    if (!it->is_string()) return false;
    player.Name = it->get<std::string>();
  }
  if (auto it = json.find("Lock"); it != json.end()) {
    if (!it->is_boolean()) return false;
    player.Lock = it->get<bool>();
  }
  return true;
}

bool ReadPlayers(const Json& json, std::vector<PlayerStats>& players) {
  if (!json.is_array()) return false;
  std::vector<PlayerStats> read(json.size());
  for (size_t i = 0; i < json.size(); ++i)
    if (!ReadPlayer(json[i], read[i])) return false;
  // Swapped in only after every entry was read, so one bad entry leaves the old list whole.
  players = std::move(read);
  return true;
}

bool ReadDigest(const Json& json, std::optional<std::string>& digest) {
  if (json.is_null()) {
    digest.reset();
    return true;
  }
  if (!json.is_string()) return false;
  digest = json.get<std::string>();
  return true;
}

// An object of item keys and counts: whole numbers above 0.
bool ReadItems(const Json& json, std::map<std::string, int>& items) {
  if (!json.is_object()) return false;
  std::map<std::string, int> read;
  for (auto it = json.begin(); it != json.end(); ++it)
    if (!ReadInt(it.value(), read[it.key()]) || read[it.key()] <= 0) return false;
  items = std::move(read);
  return true;
}

// Members the game can have written: a level from 1 up and a balance that is not negative.
bool InRange(const SaveData& record) { return record.Level >= 1 && record.Coins >= 0; }

// Absent members keep the value already in `record`, and unknown ones are ignored. A failure at
// "Coins" leaves "Level" already overwritten, so the caller passes a copy.
bool ReadRecord(const Json& json, SaveData& record) {
  if (!json.is_object()) return false;
  if (auto it = json.find("Level"); it != json.end() && !ReadInt(*it, record.Level)) return false;
  if (auto it = json.find("Coins"); it != json.end() && !ReadInt(*it, record.Coins)) return false;
  if (auto it = json.find("Players"); it != json.end() && !ReadPlayers(*it, record.Players)) return false;
  if (auto it = json.find("Items"); it != json.end() && !ReadItems(*it, record.Items)) return false;
  if (auto it = json.find("hashOfSaveData"); it != json.end() && !ReadDigest(*it, record.hashOfSaveData))
    return false;
  return true;
}

}  // namespace

std::string SaveDataText(const SaveData& record) {
  Json json = Json::object();
  json["Level"] = record.Level;
  json["Coins"] = record.Coins;
  // Set even without players: an empty roster must be written as [], since ReadPlayers refuses
  // null.
  json["Players"] = Json::array();
  for (const PlayerStats& player : record.Players) json["Players"].push_back(PlayerJson(player));
  // Written only while the player holds store items, so a save without any reads as before.
  if (!record.Items.empty()) json["Items"] = record.Items;
  // No digest is written as null, which ReadDigest turns back into an empty optional.
  json["hashOfSaveData"] = record.hashOfSaveData ? Json(*record.hashOfSaveData) : Json(nullptr);
  // A name that is not valid UTF-8 is written with replacement characters rather than failing.
  return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

// `problem` is filled only for NotJson; with WrongType it stays as the caller left it.
SaveTextResult ReadSaveDataText(const std::string& text, SaveData& record, std::string* problem) {
  engine::JsonResult json = engine::ReadJson(text, "SavedGame.json");
  if (!json) {
    if (problem) *problem = json.problem.Where();
    return SaveTextResult::NotJson;
  }
  if (!json.value->is_object()) {
    if (problem) *problem = "line 1, column 1: a save file is one JSON object";
    return SaveTextResult::NotJson;
  }
  SaveData read = record;
  // Level 0 or Coins -1 has the right type but still ends as WrongType through InRange.
  if (!ReadRecord(*json.value, read) || !InRange(read)) return SaveTextResult::WrongType;
  record = std::move(read);
  return SaveTextResult::Read;
}

}  // namespace game
