#pragma once
// The built-in meshes uploaded once: one vertex array per kind (position 0, normal 1, uv 2), each
// also reading one instance buffer shared by all kinds, advanced once per copy drawn: the model
// matrix (3 to 6), the normal matrix (7 to 9) and the colour (10). A run of copies of one kind is
// one instanced draw.
#include "platform/desktop/gl/gl.h"

#include <array>
#include <vector>

#include "platform/core/math.h"

#include "platform/render/mesh.h"

namespace engine::desktop {

// One copy of a mesh: where it stands and its colour.
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];
};
static_assert(sizeof(MeshInstance) == 29 * sizeof(float), "the instance attributes read tightly packed floats");

class MeshBuffers {
 public:
  MeshBuffers() = default;
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  void Upload();
  // Replaces the instance buffer's contents (for the pass about to be drawn).
  void SetInstances(const std::vector<MeshInstance>& instances);
  // Draws `count` copies of `kind`, the instance buffer's `first` to `first + count - 1`.
  void Draw(PrimitiveMesh kind, size_t first, size_t count) const;

 private:
  struct Buffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };
  static constexpr size_t kKinds = 6;
  std::array<Buffers, kKinds> meshes_{};
  GLuint instances_ = 0;
};

}  // namespace engine::desktop
