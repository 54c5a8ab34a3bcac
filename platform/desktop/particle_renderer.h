#pragma once
// Particle effects as camera-facing billboards: each playing effect throws a burst of glowing
// puffs from its object that rise, grow and fade over their life, drawn with additive blending.
// The puffs are a pure function of the effect's time since Play, so a paused game freezes them.
// An effect whose asset is a PNG picture in the content folder uses it for its puffs; otherwise a
// soft round spot.
#include "platform/desktop/gl/gl.h"

#include "platform/core/math.h"
#include "platform/desktop/gl/shader.h"

namespace engine {
class World;
}

namespace engine::desktop {

class TextureCache;

class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool Init();
  void Draw(World& world, TextureCache& textures, const Matrix4& viewProjection, const Matrix4& view);

 private:
  Shader shader_;
  GLuint vao_ = 0, vbo_ = 0, spot_ = 0;
};

}  // namespace engine::desktop
