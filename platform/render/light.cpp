/*
 * Names a light's fields for content, takes its direction from its transform, and hands it to its
 * world's RenderScene on each enable, where repeats are ignored by id.
 */
#include "platform/render/light.h"

#include "platform/render/render_scene.h"
#include "platform/scene/register.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("Color", &Light::LightColor);
  t.Field("Intensity", &Light::Intensity);
  t.Field("Ambient", &Light::Ambient);
  t.Field("Shadows", &Light::Shadows);
}

Vector3 Light::Direction() const { return math::Normalized(transform().Forward()); }

void Light::OnEnable() { RenderScene::Of(world()).Track(*this); }

ENGINE_REGISTER(Light);

}  // namespace engine
