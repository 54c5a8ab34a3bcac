#pragma once
// The list of calls the game made on the local SDK, for tests and for looking back at a run.
// Each call reads like "ShowBanner(1, view 1)", with what the SDK made of it ("shown",
// "not served: ...", "true", ...). The oldest calls go once the list holds kLimit of them, so a
// long run that polls for rewarded videos does not grow it without end.
#include <deque>
#include <string>
#include <vector>

namespace engine::ads {

struct AdCall {
  std::string call;
  std::string result;
  bool operator==(const AdCall&) const = default;
};

class AdCallRecord {
 public:
  static constexpr size_t kLimit = 4096;

  void Add(std::string call, std::string result);
  const std::deque<AdCall>& Calls() const { return calls_; }
  // Only the calls, without their results.
  std::vector<std::string> Texts() const;
  void Clear() { calls_.clear(); }

 private:
  std::deque<AdCall> calls_;
};

}  // namespace engine::ads
