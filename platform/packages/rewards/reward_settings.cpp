/*
 * Turns the JSON text of the reward settings into a RewardSettings, keeping whatever can be used.
 * A bad entry costs that entry and a warning, while a missing file, broken JSON or a root that is
 * not an object gives default settings. Loading finds the text and hands it to the parser, and the
 * content check runs that same load.
 */
#include "platform/packages/rewards/reward_settings.h"

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/content.h"
#include "platform/storage/resources.h"

namespace engine::rewards {
namespace {

using json = Json;

class SettingsReader {
 public:
  explicit SettingsReader(std::string_view source) : source_(source) {}

  void Warn(const std::string& problem) const { Log::Warning("Reward settings \"" + source_ + "\": " + problem); }

  // A reward's unit and amount; false (with a warning) leaves the entry out.
  bool ReadReward(const json& item, const std::string& where, Reward& out, double* wait) const {
    if (!item.is_object()) return Skip(where, "must be an object");
    // contains() comes first because item is const, and [] on a const object must not be given a
    // missing key.
    if (!item.contains("amount") || !item["amount"].is_number_integer())
      return Skip(where, "\"amount\" must be a whole number");
    // Checked before value() reads it below: the fallback to "Coins" covers a missing key, not one
    // of another type.
    if (item.contains("unit") && !item["unit"].is_string()) return Skip(where, "\"unit\" must be a text");
    out.amount = item["amount"].get<int>();
    out.unit = item.value("unit", std::string("Coins"));
    // A null `wait` marks a daily reward, which has none. By now `out` is already filled, so the
    // caller must drop it when this returns false.
    if (wait) {
      if (!item.contains("wait") || !item["wait"].is_number() || item["wait"].get<double>() < 0)
        return Skip(where, "\"wait\" must be a number of seconds, 0 or more");
      *wait = item["wait"].get<double>();
    }
    // Unknown keys are reported but do not cost the reward. A "wait" on a daily reward counts as
    // unknown.
    for (const auto& [key, value] : item.items())
      if (key != "unit" && key != "amount" && !(wait && key == "wait"))
        Warn(where + ": unknown setting \"" + key + "\" ignored");
    return true;
  }

 private:
  bool Skip(const std::string& where, const std::string& problem) const {
    Warn(where + ": " + problem + "; reward left out");
    return false;
  }
  std::string source_;
};

}  // namespace

// 1. The text must be a JSON object; 2. each top-level setting in turn; 3. each reward in turn.
RewardSettings ParseRewardSettings(std::string_view text, std::string_view source) {
  RewardSettings settings;
  const SettingsReader reader(source);
  JsonResult read = ReadJson(text, source);
  if (!read) {
    reader.Warn("not valid JSON (" + read.problem.Where() + "); no rewards offered");
    return settings;
  }
  // Refers into `read`, which has to outlive the loop.
  const json& root = *read.value;
  if (!root.is_object()) {
    reader.Warn("must be a JSON object; no rewards offered");
    return settings;
  }
  for (const auto& [key, value] : root.items()) {
    if (key == "present") {
      if (value.is_boolean())
        settings.present = value.get<bool>();
      else
        reader.Warn("\"present\" must be true or false; kept true");
    } else if (key == "buttonScenes") {
      // The panel takes an empty list to mean every scene, so a value of the wrong type leaves the
      // button showing everywhere.
      if (!value.is_array()) {
        reader.Warn("\"buttonScenes\" must be a list of scene names; the button shows everywhere");
        continue;
      }
      for (const json& scene : value)
        if (scene.is_string())
          settings.buttonScenes.push_back(scene.get<std::string>());
        else
          reader.Warn("\"buttonScenes\" holds something that is not a scene name; left out");
    } else if (key == "timed" || key == "daily") {
      if (!value.is_array()) {
        reader.Warn("\"" + key + "\" must be a list; none offered");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        // Names the entry by its place in the file, such as "timed[1]". Entries after a left-out
        // one move up in the settings: if timed[0] is dropped, timed[1] becomes reward 0 there. In
        // the daily list this moves the later prizes a day earlier.
        const std::string where = key + "[" + std::to_string(i) + "]";
        if (key == "timed") {
          TimedReward t;
          if (reader.ReadReward(value[i], where, t.reward, &t.wait)) settings.timed.push_back(t);
        } else {
          Reward r;
          if (reader.ReadReward(value[i], where, r, nullptr)) settings.daily.push_back(r);
        }
      }
    } else {
      reader.Warn("unknown setting \"" + key + "\" ignored");
    }
  }
  return settings;
}

RewardSettings LoadRewardSettings() {
  std::optional<std::string> text = Resources::LoadText(RewardSettings::kFile);
  if (!text) {
    Log::Warning(std::string("Reward settings \"") + RewardSettings::kFile + "\" not found in the content folder " +
                 Resources::ContentFolder() + "; no rewards offered");
    return RewardSettings{};
  }
  return ParseRewardSettings(*text, RewardSettings::kFile);
}

namespace {

// --check-content reads the settings as the game does.
ENGINE_REGISTRATION() {
  // Run for the warnings it logs; the settings themselves are dropped.
  AddContentCheck(RewardSettings::kFile, [] { LoadRewardSettings(); });
}

}  // namespace

}  // namespace engine::rewards
