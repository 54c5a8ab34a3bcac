#include "platform/desktop/gl/mesh_buffers.h"

#include "platform/desktop/gl/draw_stats.h"

#include <cstddef>

namespace engine::desktop {

MeshBuffers::~MeshBuffers() {
  for (Buffers& b : meshes_) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
  }
}

void MeshBuffers::Upload() {
  for (size_t i = 0; i < kKinds; ++i) {
    const MeshData& mesh = BuiltInMesh(static_cast<PrimitiveMesh>(i));
    Buffers& b = meshes_[i];
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    b.count = GLsizei(mesh.indices.size());
  }
  glBindVertexArray(0);
}

void MeshBuffers::Draw(PrimitiveMesh kind) const {
  auto i = static_cast<size_t>(kind);
  const Buffers& b = meshes_[i < kKinds ? i : 0];
  glBindVertexArray(b.vao);
  glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
  DrawStats& stats = DrawCounters();
  ++stats.stateChanges;
  ++stats.drawCalls;
  stats.triangles += b.count / 3;
}

}  // namespace engine::desktop
