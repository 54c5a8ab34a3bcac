#include "platform/ui/button.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

ENGINE_REGISTER(Button);

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Button::HandlerId Button::AddListener(Handler handler) {
  HandlerId id = nextId_++;
  handlers_.push_back({id, std::move(handler)});
  return id;
}

void Button::RemoveListener(HandlerId id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                  handlers_.end());
}

void Button::RemoveAllListeners() { handlers_.clear(); }

void Button::Click() {
  if (!IsInteractable()) return;
  // 1. Content bindings; 2. code handlers, as they were when the click came (a handler may
  // change the list, or deactivate the button, for the next click).
  Ref<Button> self(this);
  onClick.Raise();
  if (!self) return;
  std::vector<Entry> now = handlers_;
  for (const Entry& e : now) {
    if (!self) return;
    if (e.handler) e.handler();
  }
}

}  // namespace engine
