#pragma once
// The built-in meshes uploaded once: one vertex array per kind (position 0, normal 1, uv 2).
#include "platform/desktop/gl/gl.h"

#include <array>

#include "platform/render/mesh.h"

namespace engine::desktop {

class MeshBuffers {
 public:
  MeshBuffers() = default;
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  void Upload();
  void Draw(PrimitiveMesh kind) const;

 private:
  struct Buffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };
  static constexpr size_t kKinds = 6;
  std::array<Buffers, kKinds> meshes_{};
};

}  // namespace engine::desktop
