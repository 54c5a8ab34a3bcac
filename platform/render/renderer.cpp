#include "platform/render/renderer.h"

#include "platform/render/render_scene.h"
#include "platform/scene/register.h"

namespace engine {

void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("Name", &Material::Name);
  t.Field("Color", &Material::Tint);
  t.Field("Texture", &Material::Texture);
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("Materials", &Renderer::Materials);
  t.Field("CastShadows", &Renderer::CastShadows);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { t.Field("Mesh", &MeshRenderer::Mesh); }

Aabb Renderer::WorldBounds() const { return LocalBounds().Transformed(transform().LocalToWorldMatrix()); }

void Renderer::OnEnable() { RenderScene::Of(world()).Track(*this); }

ENGINE_REGISTER_RECORD(Material);
ENGINE_REGISTER(Renderer);
ENGINE_REGISTER(MeshRenderer);
ENGINE_REGISTER(SkinnedMeshRenderer);

}  // namespace engine
