// Scripted-scenario actions of the rewards service (claims as a player would make them):
//   {"do": "claimReward", "index": 0}     the timed reward of that index
//   {"do": "claimDailyReward"}            today's daily reward
//   {"do": "rewardsPanel", "open": true}  open or close the claim panel
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/packages/rewards/rewards_system.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"

namespace engine::rewards {
namespace {

RewardsService* ServiceFor(World& world, const char* action) {
  RewardsService* service = RewardsSystem::Of(world).Service();
  if (!service) Log::Error(std::string("Script: ") + action + ": the rewards service is absent");
  return service;
}

ENGINE_REGISTRATION() {
  ScriptActions::Register("claimReward", {{"index", ScriptFieldType::WholeNumber, true}},
                          [](World& world, const nlohmann::json& a) {
    if (!a.contains("index") || !a["index"].is_number_integer()) {
      Log::Error("Script: a claimReward action needs a whole number \"index\"");
      return;
    }
    if (RewardsService* service = ServiceFor(world, "claimReward")) service->Claim(a["index"].get<int>());
  });
  ScriptActions::Register("claimDailyReward", {}, [](World& world, const nlohmann::json&) {
    if (RewardsService* service = ServiceFor(world, "claimDailyReward")) service->ClaimDaily();
  });
  ScriptActions::Register("rewardsPanel", {{"open", ScriptFieldType::TrueFalse}}, [](World& world, const nlohmann::json& a) {
    RewardsService* service = ServiceFor(world, "rewardsPanel");
    if (!service) return;
    a.value("open", true) ? service->OpenPanel() : service->ClosePanel();
  });
}

}  // namespace
}  // namespace engine::rewards
