#include "level/finish_point.h"

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"

namespace game {
namespace {

// Every point shown since the list was last pruned; a reader drops those gone or hidden.
std::vector<engine::Ref<FinishPoint>>& Shown() {
  static std::vector<engine::Ref<FinishPoint>> shown;
  return shown;
}

}  // namespace

void FinishPoint::OnEnable() {
  reached_ = false;
  for (const engine::Ref<FinishPoint>& p : Shown())
    if (p.Get() == this) return;
  Shown().emplace_back(this);
}

std::vector<const FinishPoint*> FinishPoint::ShownIn(engine::World& world) {
  std::vector<const FinishPoint*> out;
  auto& shown = Shown();
  size_t kept = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    FinishPoint* p = shown[i].Get();
    if (!p || !p->IsActiveAndEnabled()) continue;  // shown again, it comes back
    shown[kept++] = shown[i];
    if (&p->world() == &world) out.push_back(p);
  }
  shown.resize(kept);
  return out;
}

void FinishPoint::OnTriggerEnter(engine::Collider& other) {
  // 1. Only the player, and only once per showing (a form has more than one volume).
  if (reached_ || !PlayerLayers.Contains(other.gameObject().Layer())) return;
  reached_ = true;
  // 2. The objective is done; the controller hides this point and shows the next one.
  GameManager::Instance().TaskComplete();
}

void FinishPoint::Describe(engine::TypeBuilder<FinishPoint>& t) { t.Field("PlayerLayers", &FinishPoint::PlayerLayers); }

ENGINE_REGISTER(FinishPoint);

}  // namespace game
