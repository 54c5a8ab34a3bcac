/*
 * Converts the rewards state to JSON text and back. Parsing fills a local state and returns it
 * only when every check passes, so a caller never gets half of one; absent sections keep their
 * defaults, while a wrong type refuses the whole text.
 */
#include "platform/packages/rewards/rewards_state.h"

#include "platform/core/json_reader.h"

namespace engine::rewards {

std::string SerializeRewardsState(const RewardsState& state) {
  nlohmann::ordered_json root;
  root["timed"] = nlohmann::ordered_json::array();
  // NaN would be written as null, which the parser refuses, so timers must be settled before
  // saving.
  for (double readyAt : state.timedReadyAt) root["timed"].push_back({{"readyAt", readyAt}});
  root["daily"] = {{"day", state.dailyDay}};
  // The key is left out when nothing was claimed, and the parser then keeps kNever.
  if (state.dailyClaimedOn != RewardsState::kNever) root["daily"]["claimedOn"] = state.dailyClaimedOn;
  return root.dump(2) + "\n";
}

std::optional<RewardsState> ParseRewardsState(std::string_view text, std::string& why) {
  JsonResult read = ReadJson(text, "rewards state");
  if (!read) return why = "not valid JSON (" + read.problem.Where() + ")", std::nullopt;
  const Json& root = *read.value;
  if (!root.is_object()) return why = "not a JSON object", std::nullopt;
  RewardsState state;
  if (root.contains("timed")) {
    const auto& timed = root["timed"];
    if (!timed.is_array()) return why = "\"timed\" is not a list", std::nullopt;
    for (const auto& t : timed) {
      if (!t.is_object() || !t.contains("readyAt") || !t["readyAt"].is_number())
        return why = "a timed entry has no number \"readyAt\"", std::nullopt;
      state.timedReadyAt.push_back(t["readyAt"].get<double>());
    }
  }
  if (root.contains("daily")) {
    const auto& daily = root["daily"];
    // The object test comes first because value() throws on other types. A missing day counts as
    // 0.
    if (!daily.is_object() || !daily.value("day", Json(0)).is_number_integer())
      return why = "\"daily\" has no whole number \"day\"", std::nullopt;
    state.dailyDay = daily.value("day", 0);
    if (daily.contains("claimedOn")) {
      if (!daily["claimedOn"].is_number_integer()) return why = "\"claimedOn\" is not a day number", std::nullopt;
      state.dailyClaimedOn = daily["claimedOn"].get<int64_t>();
    }
    if (state.dailyDay < 0) return why = "\"day\" is negative", std::nullopt;
  }
  return state;
}

}  // namespace engine::rewards
