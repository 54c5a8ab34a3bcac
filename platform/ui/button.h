#pragma once
// A button: a click calls the bindings of the content (`onClick`: target object, operation and
// argument, called by name) and then the handlers code added, in the order they were added. A
// button that is not interactable, or under a canvas group that is not, ignores clicks.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"
#include "platform/ui/pointer.h"

namespace engine {

class Button final : public Component, public PointerHandler {
  ENGINE_TYPE(Button, Component)
 public:
  using Handler = std::function<void()>;
  using HandlerId = uint64_t;

  CallList onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable itself and allowed by every canvas group over it, enabled, its object active.
  bool IsInteractable() const;

  HandlerId AddListener(Handler handler);
  void RemoveListener(HandlerId id);
  // Removes the handlers code added; the content bindings stay.
  void RemoveAllListeners();
  size_t ListenerCount() const { return handlers_.size(); }

  // A click: nothing when the button is not interactable.
  void Click();

  void OnPointerClick(const PointerEvent&) override { Click(); }

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable_);
    t.Field("onClick", &Button::onClick);
  }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  bool interactable_ = true;
  std::vector<Entry> handlers_;
  HandlerId nextId_ = 1;
};

}  // namespace engine
