/*
 * Turns the JSON text of the ad settings into an AdSettings, starting from the defaults and
 * overwriting them one key at a time. A bad value costs a warning and leaves its default, while a
 * bad placement is dropped whole and its neighbours are kept. ParseAdSettings walks the top level
 * and hands the list to ReadPlacements, which has SettingsReader check each entry and then weeds
 * out repeated sequence numbers. LoadAdSettings feeds it the content file, both for the game and
 * for the content check.
 */
#include "platform/packages/ads/ad_settings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/content.h"
#include "platform/storage/resources.h"

namespace engine::ads {
namespace {

using json = Json;

// A whole JSON number read at full width, so that one beyond an int is not wrapped round.
bool FitsAnInt(const json& value) {
  // Read as signed 64 bits, 18446744073709551615 would turn into -1 and pass, so unsigned values
  // are compared as unsigned. The caller has already made sure that the value is a whole number.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
  const std::int64_t v = value.get<std::int64_t>();
  return v >= INT_MIN && v <= INT_MAX;
}

// Ends the warnings for the cases where no setting could be read at all.
const char* const kDefaultsNote = "the ad SDK runs with its defaults (present, no placements, no addresses)";

// Carries the source name so that each warning says which text it is about. It keeps no other
// state, so one reader serves the whole parse.
class SettingsReader {
 public:
  explicit SettingsReader(std::string_view source) : source_(source) {}

  void Warn(const std::string& problem) const {
    Log::Warning("Ad settings \"" + source_ + "\": " + problem);
  }

  // On a wrong type `out` is not touched, so it keeps the default it came with.
  void ReadText(const json& value, const char* key, std::string& out) const {
    if (value.is_string())
      out = value.get<std::string>();
    else
      Warn(std::string("\"").append(key).append("\" must be a text; left empty"));
  }

  // 1. Each field in turn; 2. the kinds; 3. the times. False (with a warning) leaves it out.
  bool ReadPlacement(const json& item, const std::string& where, AdPlacement& out) const {
    // After a false return `out` may be half filled, so the caller has to discard it. An unknown
    // key is no reason to fail; it is just warned about.
    if (!item.is_object()) return Skip(where, "must be an object");
    for (const auto& [key, value] : item.items()) {
      if (key == "sequence") {
        if (!value.is_number_integer()) return Skip(where, "\"sequence\" must be a whole number");
        if (!FitsAnInt(value)) return Skip(where, "\"sequence\" " + value.dump() + " is beyond the range of an int");
        out.sequence = value.get<int>();
      } else if (key == "name") {
        if (!value.is_string()) return Skip(where, "\"name\" must be a text");
        out.name = value.get<std::string>();
      } else if (key == "kinds") {
        if (!ReadKinds(value, where, out.kinds)) return false;
      } else if (key == "loadDelay" || key == "watchTime") {
        // The type is tested first, since the number is read only if there is one.
        if (!value.is_number() || value.get<double>() < 0)
          return Skip(where, "\"" + key + "\" must be a number of seconds, 0 or more");
        (key == "loadDelay" ? out.loadDelay : out.watchTime) = value.get<float>();
      } else {
        Warn(where + ": unknown setting \"" + key + "\" ignored");
      }
    }
    // The field's default of 0 is also a valid sequence number, so the key itself is looked for.
    if (!item.contains("sequence")) return Skip(where, "\"sequence\" is missing");
    // Catches both an absent key and an empty list, which ReadKinds accepts.
    if (out.kinds.empty()) return Skip(where, "\"kinds\" is missing or empty");
    // Done after the loop because the keys may come in any order and the label needs the sequence:
    // 3 gives "Placement 3".
    if (out.name.empty()) out.name = "Placement " + std::to_string(out.sequence);
    return true;
  }

 private:
  // Returns false so that a check can warn and leave in one statement.
  bool Skip(const std::string& where, const std::string& problem) const {
    Warn(where + ": " + problem + "; placement left out");
    return false;
  }

  // One unknown kind rejects the whole placement. Repeats are folded, so banner, icon, banner
  // gives banner, icon.
  bool ReadKinds(const json& value, const std::string& where, std::vector<AdKind>& out) const {
    if (!value.is_array()) return Skip(where, "\"kinds\" must be a list");
    for (const json& name : value) {
      AdKind kind;
      if (!name.is_string() || !ParseAdKind(name.get<std::string>(), kind))
        return Skip(where, "unknown ad kind " + name.dump() +
                               " (kinds: interstitial, rewarded, banner, icon, native)");
      if (std::find(out.begin(), out.end(), kind) == out.end()) out.push_back(kind);
    }
    return true;
  }

  std::string source_;
};

void ReadPlacements(const json& list, const SettingsReader& reader, AdSettings& out) {
  if (!list.is_array()) return reader.Warn("\"placements\" must be a list; no placements");
  std::set<int> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "placements[" + std::to_string(i) + "]";
    AdPlacement placement;
    if (!reader.ReadPlacement(list[i], where, placement)) continue;
    // The first valid entry with a number wins. Numbers are noted only after an entry was read
    // successfully, so a broken entry with sequence 3 does not block a good one with 3 further
    // down.
    if (!seen.insert(placement.sequence).second) {
      reader.Warn(where + ": sequence " + std::to_string(placement.sequence) +
                  " is already configured; placement left out");
      continue;
    }
    out.placements.push_back(std::move(placement));
  }
}

}  // namespace

bool AdPlacement::Serves(AdKind kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

// The pointer leads into `placements` and holds only while that vector is neither changed nor
// destroyed.
const AdPlacement* AdSettings::Find(int sequence) const {
  for (const AdPlacement& p : placements)
    if (p.sequence == sequence) return &p;
  return nullptr;
}

// 1. The text must be a JSON object; 2. each top-level setting in turn.
AdSettings ParseAdSettings(std::string_view text, std::string_view source) {
  AdSettings settings;
  const SettingsReader reader(source);
  JsonResult read = ReadJson(text, source);
  if (!read) {
    reader.Warn("not valid JSON (" + read.problem.Where() + "); " + kDefaultsNote);
    return settings;
  }
  const json& root = *read.value;
  if (!root.is_object()) {
    reader.Warn(std::string("must be a JSON object; ") + kDefaultsNote);
    return settings;
  }
  // The remaining keys are still read and checked when "present" is false.
  for (const auto& [key, value] : root.items()) {
    if (key == "present") {
      if (value.is_boolean())
        settings.present = value.get<bool>();
      else
        reader.Warn("\"present\" must be true or false; kept true");
    } else if (key == "rateUsUrl") {
      reader.ReadText(value, "rateUsUrl", settings.rateUsUrl);
    } else if (key == "moreGamesUrl") {
      reader.ReadText(value, "moreGamesUrl", settings.moreGamesUrl);
    } else if (key == "interstitialSpacing") {
      if (value.is_number() && value.get<double>() >= 0)
        settings.interstitialSpacing = value.get<float>();
      else
        reader.Warn("\"interstitialSpacing\" must be a number of seconds, 0 or more; no limit");
    } else if (key == "interstitialsBeforeFirstLevel" || key == "interstitialsOnBack") {
      // Both flags share one check; the reference picks the one that the key names.
      bool& flag = key == "interstitialsOnBack" ? settings.interstitialsOnBack : settings.interstitialsBeforeFirstLevel;
      if (value.is_boolean())
        flag = value.get<bool>();
      else
        reader.Warn("\"" + key + "\" must be true or false; kept true");
    } else if (key == "placements") {
      ReadPlacements(value, reader, settings);
    } else {
      reader.Warn("unknown setting \"" + key + "\" ignored");
    }
  }
  return settings;
}

AdSettings LoadAdSettings() {
  std::optional<std::string> text = Resources::LoadText(AdSettings::kFile);
  if (!text) {
    Log::Warning(std::string("Ad settings \"") + AdSettings::kFile + "\" not found in the content folder " +
                 Resources::ContentFolder() + "; " + kDefaultsNote);
    return AdSettings{};
  }
  return ParseAdSettings(*text, AdSettings::kFile);
}

namespace {

// --check-content reads the settings as the game does.
ENGINE_REGISTRATION() {
  // The settings are thrown away here; the check is run for the warnings it logs.
  AddContentCheck(AdSettings::kFile, [] { LoadAdSettings(); });
}

}  // namespace

}  // namespace engine::ads
