/*
 * Keeps handlers in subscription order under ids that count up from 1 and are not given out again.
 */
#include "platform/packages/ads/ad_event.h"

#include <algorithm>

namespace engine::ads {

HandlerId AdEvent::Subscribe(std::function<void()> handler) {
  HandlerId id = next_++;
  handlers_.push_back({id, std::move(handler)});
  return id;
}

void AdEvent::Unsubscribe(HandlerId id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void AdEvent::Raise() {
  // Works from a snapshot of the ids, since a handler may change handlers_ and invalidate an
  // iterator into it; each id is looked up again just before its call.
  std::vector<HandlerId> ids;
  for (const Entry& e : handlers_) ids.push_back(e.id);
  for (HandlerId id : ids) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == handlers_.end()) continue;
    // A copy: the handler may unsubscribe itself while it runs.
    std::function<void()> handler = it->handler;
    if (handler) handler();
  }
}

}  // namespace engine::ads
