/*
 * Appends each call with its result to a queue that drops its oldest entry first once kLimit
 * entries are held.
 */
#include "platform/packages/ads/ad_call_record.h"

namespace engine::ads {

void AdCallRecord::Add(std::string call, std::string result) {
  if (calls_.size() >= kLimit) calls_.pop_front();
  calls_.push_back({std::move(call), std::move(result)});
}

std::vector<std::string> AdCallRecord::Texts() const {
  std::vector<std::string> out;
  for (const AdCall& c : calls_) out.push_back(c.call);
  return out;
}

}  // namespace engine::ads
