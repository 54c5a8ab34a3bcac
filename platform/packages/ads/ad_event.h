#pragma once
// An SDK event with argument-less handlers, subscribed and unsubscribed by id.
#include <functional>
#include <vector>

#include "platform/packages/ads/ad_sdk.h"

namespace engine::ads {

class AdEvent {
 public:
  HandlerId Subscribe(std::function<void()> handler);
  // Unknown or already removed ids are ignored.
  void Unsubscribe(HandlerId id);
  // Calls each handler subscribed now, once, in the order of subscription. A handler that a
  // previous one unsubscribes is skipped; one subscribed meanwhile waits for the next time.
  void Raise();
  size_t HandlerCount() const { return handlers_.size(); }

 private:
  struct Entry {
    HandlerId id;
    std::function<void()> handler;
  };
  std::vector<Entry> handlers_;
  HandlerId next_ = 1;
};

}  // namespace engine::ads
