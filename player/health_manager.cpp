#include "player/health_manager.h"

#include "core/game_manager.h"
#include "core/store_items.h"
#include "platform/packages/weapons/damage_record.h"
#include "platform/packages/weapons/weapon_launcher.h"
#include "platform/packages/weapons/weapon_look.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "player/handler.h"
#include "player/minimap_marker.h"
#include "player/player_messages.h"

namespace game {

namespace {
constexpr int kDestroyedReason = 0;  // game-over reason: the player's health ran out

// The bar shows `health` of `max`; the image clamps it to 0..1, and the death tests read it back.
float ShowOnBar(const engine::Ref<engine::Image>& bar, float health, float max) {
  engine::Image* image = bar.Get();
  const float fill = health / max;
  if (!image) return fill;
  image->SetFillAmount(fill);
  return image->FillAmount();
}
}  // namespace

void Healthmanager::RecieveDamage(float damage) {
  if (Enemy)
    EnemyDamage(damage);
  else
    PlayerDamage(damage);
}

void Healthmanager::PlayerDamage(float damage) {
  Handler* handler = Handler::Instance.Get();
  if (!handler) return;
  // A lost level is over: the robot behind the result dialog takes no more hits.
  if (GameManager::Instance().GameStatus == GameManager::kLoose) return;
  // A shield bought in the store takes its share of the hit.
  if (const ItemsInPlay* items = world().FindRegistry<ItemsInPlay>()) damage *= items->ShieldDamageFactor;
  // 1.-3. The damage comes off the health; at 0 the level is lost.
  handler->CurrentHealth -= damage;
  if (ShowOnBar(handler->healthBar, handler->CurrentHealth, handler->MaxHealth) <= 0)
    GameManager::Instance().GameLoose(kDestroyedReason);
}

void Healthmanager::EnemyDamage(float damage) {
  if (killed_) return;
  // 1.-3. The damage comes off the health and shows on the bar; above 0 that is all.
  Currenthalth -= damage;
  if (ShowOnBar(HealthBar, Currenthalth, MaxHealth) > 0) return;
  killed_ = true;
  Die();
}

void Healthmanager::Die() {
  engine::GameObject& enemy = gameObject();
  // 4. The explosion where the enemy stands.
  if (engine::GameObject* explosion = ExplosionParticle.Get())
    world().Instantiate(*explosion, enemy.transform().Position(), enemy.transform().Rotation());
  // 5. It leaves the minimap.
  HideMinimapMarker(enemy);
  // 6. The kill counts.
  if (Handler* handler = Handler::Instance.Get()) handler->OnLevelCompleteCondition();
  // 7. Its weapon stops: the launcher, then the look that aims it.
  if (auto* launcher = enemy.GetComponentInChildren<engine::WeaponLauncher>(true)) world().Destroy(launcher);
  if (auto* look = enemy.GetComponentInChildren<engine::WeaponLook>(true)) world().Destroy(look);
  // 8. The dead enemy goes.
  world().Destroy(&enemy);
}

void Healthmanager::Describe(engine::TypeBuilder<Healthmanager>& t) {
  t.Field("Enemy", &Healthmanager::Enemy);
  t.Field("HealthBar", &Healthmanager::HealthBar);
  t.Field("ExplosionParticle", &Healthmanager::ExplosionParticle);
  t.Field("MaxHealth", &Healthmanager::MaxHealth);
  t.Field("Currenthalth", &Healthmanager::Currenthalth);
  t.Operation(kRecieveDamage, &Healthmanager::RecieveDamage);
  // A projectile's hit: its damage record counts as its amount.
  t.Operation(engine::kTakeDamage, &Healthmanager::RecieveDamage);
}

ENGINE_REGISTER(Healthmanager);

}  // namespace game
