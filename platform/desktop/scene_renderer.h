#pragma once
// Draws a world's 3D scene through its main camera: every renderer's parts, each with its own
// material (colour times texture), lit by the main directional light with shading and a shadow map, then
// see-through materials blended over them, then the playing particle effects.
#include "platform/desktop/gl/gl.h"

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl/mesh_buffers.h"
#include "platform/desktop/gl/shader.h"
#include "platform/desktop/gl/texture_cache.h"
#include "platform/desktop/particle_renderer.h"
#include "platform/render/renderer.h"

namespace engine {
class Camera;
class Light;
class Renderer;
class World;
}  // namespace engine

namespace engine::desktop {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init();
  // Draws into the current framebuffer of `width` x `height` pixels. Without a main camera the
  // view is cleared to black.
  void Draw(World& world, int width, int height);

  TextureCache& Textures() { return textures_; }
  // The main camera's view-projection of the last Draw.
  const Matrix4& ViewProjection() const { return viewProjection_; }

 private:
  Matrix4 LightViewProjection(const Light& light, const Camera& camera) const;
  void DrawShadows(World& world, const Matrix4& lightViewProjection);
  bool DrawsShadows(const Light* light) const;
  void DrawLit(World& world, const Light* light, const Matrix4& lightViewProjection);

  Shader lit_;
  Shader depth_;
  MeshBuffers meshes_;
  TextureCache textures_;
  ParticleRenderer particles_;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  Matrix4 viewProjection_{1};
  Vector3 cameraPosition_{0};
  // This frame's pieces to draw and the passes each goes to, collected once per frame.
  static constexpr uint8_t kLitPass = 1, kShadowPass = 2;
  void CollectFrame(World& world, const Matrix4* lightViewProjection);
  std::vector<Renderer*> renderers_;
  std::vector<MeshDraw> draws_;
  std::vector<uint8_t> passes_;
  // A pass's pieces in drawing order (an index into draws_ and its texture), and their copies
  // as the instance buffer holds them.
  struct Batched {
    size_t draw;
    GLuint texture;
  };
  void FillInstances(const std::vector<Batched>& items);
  void DrawBatches(const std::vector<Batched>& items, size_t begin, size_t end, bool textured);
  std::vector<Batched> batch_;
  std::vector<MeshInstance> instances_;
};

}  // namespace engine::desktop
