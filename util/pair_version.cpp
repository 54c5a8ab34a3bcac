#include "util/pair_version.h"

#include <mutex>
#include <unordered_map>

namespace game {
namespace {

struct Counters {
  std::mutex lock;  // lists on different threads may each be built over their own pair
  std::unordered_map<const void*, std::weak_ptr<std::size_t>> byKeyList;
  std::size_t sweepAt = 16;
};

Counters& TheCounters() {
  static Counters counters;
  return counters;
}

}  // namespace

std::shared_ptr<std::size_t> PairVersionOf(const void* keyList) {
  Counters& counters = TheCounters();
  std::lock_guard<std::mutex> hold(counters.lock);
  // 1. A live counter for this key list is shared. Its lists keep the key list alive, so its
  //    address cannot have been reused by another one meanwhile.
  std::weak_ptr<std::size_t>& slot = counters.byKeyList[keyList];
  if (std::shared_ptr<std::size_t> live = slot.lock()) return live;
  // 2. Otherwise a new one, in the place of any that ended.
  auto made = std::make_shared<std::size_t>(0);
  slot = made;
  // 3. Counters whose lists have all gone are dropped now and then, so the table stays small.
  if (counters.byKeyList.size() >= counters.sweepAt) {
    std::erase_if(counters.byKeyList, [](const auto& entry) { return entry.second.expired(); });
    counters.sweepAt = 2 * counters.byKeyList.size() + 16;
  }
  return made;
}

}  // namespace game
