#include "enemies/enemy_health_bar.h"

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"

namespace game {

void EnemyHealthBar::LateUpdate() {
  if (engine::Image* fill = Fill.Get()) {
    engine::Transform& box = fill->transform();
    const float shown = fill->FillAmount() * Width;
    engine::Vector3 scale = box.LocalScale();
    scale.x = shown;
    box.SetLocalScale(scale);
    engine::Vector3 at = box.LocalPosition();
    at.x = (Width - shown) * 0.5f;  // the bar's face looks back at the camera: its left is +x
    box.SetLocalPosition(at);
  }
  // Face the camera about the vertical axis only, so the bar stays level (the camera looked for
  // once a frame for every bar).
  if (engine::Camera* camera = engine::Camera::MainOfFrame()) {
    engine::Vector3 away = transform().Position() - camera->transform().Position();
    away.y = 0;
    if (engine::math::SqrMagnitude(away) > 1e-6f) transform().SetRotation(engine::math::LookRotation(away));
  }
}

void EnemyHealthBar::Describe(engine::TypeBuilder<EnemyHealthBar>& t) {
  t.Field("Fill", &EnemyHealthBar::Fill);
  t.Field("Width", &EnemyHealthBar::Width);
}

ENGINE_REGISTER(EnemyHealthBar);

}  // namespace game
