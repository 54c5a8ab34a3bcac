#pragma once
// What makes an object seen: a mesh and the list of materials it is drawn with. The engine tells
// the object's behaviours when its renderer comes into view of a camera and when it leaves the
// view of every camera (OnBecameVisible / OnBecameInvisible), also in a headless run.
#include <vector>

#include "platform/render/aabb.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

class Renderer : public Component {
  ENGINE_TYPE(Renderer, Component)
 public:
  std::vector<Material> Materials;
  bool CastShadows = true;

  static void Describe(TypeBuilder<Renderer>& t);

  // The material list: a renderer with an empty list draws in plain white.
  const std::vector<Material>& GetMaterials() const { return Materials; }
  void SetMaterials(std::vector<Material> materials) { Materials = std::move(materials); }
  // The first material (white when the list is empty); setting it makes it the only one.
  Material GetMaterial() const { return Materials.empty() ? Material{} : Materials.front(); }
  void SetMaterial(const Material& material) { Materials = {material}; }
  int MaterialCount() const { return static_cast<int>(Materials.size()); }

  // Extent of what is drawn, in the object's own space and in the world.
  virtual Aabb LocalBounds() const = 0;
  Aabb WorldBounds() const;

  // Whether a camera saw it at the end of the last frame.
  bool IsVisible() const { return visible_; }

 protected:
  void OnEnable() override;

 private:
  friend class RenderScene;
  bool visible_ = false;
};

class MeshRenderer : public Renderer {
  ENGINE_TYPE(MeshRenderer, Renderer)
 public:
  PrimitiveMesh Mesh = PrimitiveMesh::Box;

  static void Describe(TypeBuilder<MeshRenderer>& t);
  Aabb LocalBounds() const override { return BuiltInMesh(Mesh).bounds; }
};

// A character's body. Bones are left to the animation layer; it draws like a mesh renderer.
class SkinnedMeshRenderer : public MeshRenderer {
  ENGINE_TYPE(SkinnedMeshRenderer, MeshRenderer)
 public:
  static void Describe(TypeBuilder<SkinnedMeshRenderer>&) {}
};

}  // namespace engine
