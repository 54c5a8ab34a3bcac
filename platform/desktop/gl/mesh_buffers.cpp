/*
 * Puts the built-in meshes into OpenGL buffers and draws many copies of one with a single call.
 * Upload runs once, with a current context, and builds a vertex array per kind. After that, each
 * pass hands its copies to SetInstances and then calls Draw for runs within that list. The
 * instance buffer is shared, so a new SetInstances replaces what later draws read.
 */
#include "platform/desktop/gl/mesh_buffers.h"

#include "platform/desktop/gl/draw_stats.h"

#include <cstddef>

namespace engine::desktop {

MeshBuffers::~MeshBuffers() {
  for (Buffers& b : meshes_) {
    // Zero means Upload never created it; deleting the rest needs the context still current.
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
  }
  if (instances_) glDeleteBuffers(1, &instances_);
}

namespace {

constexpr GLuint kModelAttribute = 3, kNormalAttribute = 7, kColorAttribute = 10;

// Points the instance attributes of the bound vertex array at copy `first` of the bound buffer.
void PointInstances(size_t first) {
  const GLsizei stride = sizeof(MeshInstance);
  // A MeshInstance is 116 bytes, so copy 5 starts at byte 580 and its third model column at 612.
  const size_t base = first * sizeof(MeshInstance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, normal) + c * 3 * sizeof(float)));
  glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

}  // namespace

void MeshBuffers::Upload() {
  glGenBuffers(1, &instances_);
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
    // The vertex array remembers this binding, so it has to be bound already; Draw then gets the
    // indices along with it.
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
    // An attribute pointer takes the array buffer bound when it is set, so this must come before
    // PointInstances.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint a = kModelAttribute; a <= kColorAttribute; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    b.count = GLsizei(mesh.indices.size());
  }
  glBindVertexArray(0);
}

void MeshBuffers::SetInstances(const std::vector<MeshInstance>& instances) {
  // A fresh store each pass, so the driver need not wait for the last pass's draws to finish.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(MeshInstance)), instances.data(), GL_STREAM_DRAW);
  ++DrawCounters().stateChanges;
}

void MeshBuffers::Draw(PrimitiveMesh kind, size_t first, size_t count) const {
  if (!count) return;
  auto i = static_cast<size_t>(kind);
  // A kind out of range draws mesh 0 rather than reading past the array.
  const Buffers& b = meshes_[i < kKinds ? i : 0];
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Instanced draws in OpenGL 3.3 and ES 3.0 start at instance 0, so the pointers move to `first`
  // instead.
  PointInstances(first);
  glDrawElementsInstanced(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
  DrawStats& stats = DrawCounters();
  ++stats.stateChanges;
  ++stats.drawCalls;
  // Three indices make a triangle: 36 indices and 10 copies add 120.
  stats.triangles += int64_t(b.count / 3) * int64_t(count);
}

}  // namespace engine::desktop
