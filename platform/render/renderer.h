#pragma once
// What makes an object seen: meshes and the list of materials they are drawn with. The engine
// tells the object's behaviours when its renderer comes into view of a camera and when it leaves
// the view of every camera (OnBecameVisible / OnBecameInvisible), also in a headless run.
//
// Materials apply part by part: the mesh's part i is drawn with material i (with fewer
// materials than parts, the last one serves the rest; with none, plain white).
//   MeshRenderer         one mesh on its own object: a built-in mesh, or several parts (built-in
//                        meshes placed within the object) that make one mesh with sub-meshes
//   SkinnedMeshRenderer  a group renderer: draws the MeshPart of every active node of its
//                        object's hierarchy (its bones), each part with the material its index
//                        picks from the group's one list, so one list dresses a whole character.
//                        A node below it that carries its own group renderer is that one's.
#include <cmath>
#include <vector>

#include "platform/render/aabb.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

// A built-in mesh placed within a node: moved, turned (Euler degrees) and sized there without
// moving the node's children.
struct MeshShape {
  ENGINE_RECORD(MeshShape)
  PrimitiveMesh Mesh = PrimitiveMesh::Box;
  Vector3 Position{0};
  Vector3 Rotation{0};
  Vector3 Scale{1};
  // Made again only when Position, Rotation or Scale changed since the last call: a part's
  // offset rarely moves, and making it goes through Euler angles, a quaternion and two products.
  Matrix4 Matrix() const;
  static void Describe(TypeBuilder<MeshShape>& t);

  // What Matrix() last made, and from what (not a field; NaN: nothing yet).
  mutable Matrix4 madeMatrix_{1};
  mutable Vector3 madeFrom_[3] = {Vector3(NAN), Vector3(NAN), Vector3(NAN)};
};

// One piece to draw: a mesh, where it is in the world and the material it wears.
struct MeshDraw {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Matrix4 model{1};
  const Material* material = nullptr;
  bool castShadows = true;
};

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
  void SetMaterial(const Material& material);
  int MaterialCount() const { return static_cast<int>(Materials.size()); }
  // The material part `part` is drawn with.
  const Material& MaterialOfPart(int part) const;

  // Extent of what is drawn, in the object's own space and in the world.
  virtual Aabb LocalBounds() const = 0;
  virtual Aabb WorldBounds() const;
  // The pieces to draw this frame, in the world.
  virtual void CollectDraws(std::vector<MeshDraw>& out) const = 0;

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
  PrimitiveMesh Mesh = PrimitiveMesh::Box;  // when there are no parts
  std::vector<MeshShape> Parts;

  static void Describe(TypeBuilder<MeshRenderer>& t);
  int PartCount() const { return Parts.empty() ? 1 : static_cast<int>(Parts.size()); }
  Aabb LocalBounds() const override;
  void CollectDraws(std::vector<MeshDraw>& out) const override;
};

// A piece of a character: a built-in mesh on a node, drawn by the group renderer above it with
// the material its index picks (a part no group renderer holds is not drawn).
class MeshPart : public Component {
  ENGINE_TYPE(MeshPart, Component)
 public:
  PrimitiveMesh Mesh = PrimitiveMesh::Box;
  Vector3 Position{0};
  Vector3 Rotation{0};
  Vector3 Scale{1};
  int Material = 0;
  MeshShape Shape() const { return {Mesh, Position, Rotation, Scale}; }
  static void Describe(TypeBuilder<MeshPart>& t);

  // Shape().Matrix(), kept from one call to the next.
  Matrix4 OffsetMatrix() const;
  // The part's box in the world, made again only when its node's world placement (Version) or
  // its own fields changed.
  Aabb WorldBounds() const;

 private:
  mutable MeshShape shape_;
  mutable Aabb worldBounds_;
  // What the box was made from: the mesh, the offset, the transform and its version.
  mutable PrimitiveMesh boundsMesh_ = PrimitiveMesh::Box;
  mutable Matrix4 boundsOffset_{NAN};
  mutable const void* boundsOf_ = nullptr;
  mutable uint64_t boundsVersion_ = 0;
};

class SkinnedMeshRenderer : public Renderer {
  ENGINE_TYPE(SkinnedMeshRenderer, Renderer)
 public:
  static void Describe(TypeBuilder<SkinnedMeshRenderer>&) {}
  // The parts it draws now, in hierarchy order. Found again only when its subtree changed.
  const std::vector<const MeshPart*>& Parts() const;
  Aabb LocalBounds() const override;
  Aabb WorldBounds() const override;
  void CollectDraws(std::vector<MeshDraw>& out) const override;

 private:
  mutable std::vector<const MeshPart*> parts_;
  mutable uint64_t partsVersion_ = 0;
  mutable bool partsFound_ = false;
};

}  // namespace engine
