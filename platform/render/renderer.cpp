/*
 * Turns renderers into boxes for the visibility pass and into MeshDraw entries for drawing.
 * MeshRenderer places its own Parts under one transform, while SkinnedMeshRenderer gathers
 * MeshPart components from its object's hierarchy. Offset matrices, part boxes and the gathered
 * part list are kept in mutable members and rebuilt when the values or versions they came from
 * differ, so const calls may write to them.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/render_scene.h"
#include "platform/scene/draw_poses.h"
#include "platform/scene/game_object.h"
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

void MeshShape::Describe(TypeBuilder<MeshShape>& t) {
  t.Field("Mesh", &MeshShape::Mesh);
  t.Field("Position", &MeshShape::Position);
  t.Field("Rotation", &MeshShape::Rotation);
  t.Field("Scale", &MeshShape::Scale);
}

Matrix4 MeshShape::Matrix() const {
  // NaN equals nothing, itself included, so the first call falls through and builds the matrix.
  if (madeFrom_[0] == Position && madeFrom_[1] == Rotation && madeFrom_[2] == Scale) return madeMatrix_;
  // Scale acts first, then rotation, then translation: with Scale 2, no rotation and Position (5,
  // 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
  madeMatrix_ = glm::translate(Matrix4(1), Position) * glm::mat4_cast(math::Euler(Rotation)) * glm::scale(Matrix4(1), Scale);
  madeFrom_[0] = Position;
  madeFrom_[1] = Rotation;
  madeFrom_[2] = Scale;
  return madeMatrix_;
}

// Goes through the one kept shape_, since a fresh Shape() would start without a stored matrix on
// each call. Mesh isn't copied because the matrix doesn't depend on it.
Matrix4 MeshPart::OffsetMatrix() const {
  shape_.Position = Position;
  shape_.Rotation = Rotation;
  shape_.Scale = Scale;
  return shape_.Matrix();
}

Aabb MeshPart::WorldBounds() const {
  const Transform& t = transform();
  const Matrix4 offset = OffsetMatrix();
  // A version says something only about its own transform, so the transform's address is compared
  // too.
  if (boundsMesh_ == Mesh && boundsOffset_ == offset && boundsOf_ == &t && boundsVersion_ == t.Version())
    return worldBounds_;
  // The placement first, then its version, so that a later change is seen.
  worldBounds_ = BuiltInMesh(Mesh).bounds.Transformed(t.LocalToWorldMatrix() * offset);
  boundsMesh_ = Mesh;
  boundsOffset_ = offset;
  boundsOf_ = &t;
  boundsVersion_ = t.Version();
  return worldBounds_;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("Mesh", &MeshRenderer::Mesh);
  t.Field("Parts", &MeshRenderer::Parts);
}

void MeshPart::Describe(TypeBuilder<MeshPart>& t) {
  t.Field("Mesh", &MeshPart::Mesh);
  t.Field("Position", &MeshPart::Position);
  t.Field("Rotation", &MeshPart::Rotation);
  t.Field("Scale", &MeshPart::Scale);
  t.Field("Material", &MeshPart::Material);
}

void Renderer::SetMaterial(const Material& material) { Materials = {material}; }

const Material& Renderer::MaterialOfPart(int part) const {
  static const Material kWhite{};
  if (Materials.empty()) return kWhite;
  // With two materials, part 5 takes material 1 and part -1 takes material 0. The reference points
  // into Materials, so changing that list can invalidate it.
  return Materials[static_cast<size_t>(std::clamp(part, 0, MaterialCount() - 1))];
}

Aabb Renderer::WorldBounds() const { return LocalBounds().Transformed(transform().LocalToWorldMatrix()); }

namespace {

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

Aabb MeshRenderer::LocalBounds() const {
  if (Parts.empty()) return BuiltInMesh(Mesh).bounds;
  Aabb box = BuiltInMesh(Parts[0].Mesh).bounds.Transformed(Parts[0].Matrix());
  for (size_t i = 1; i < Parts.size(); ++i) box = Union(box, BuiltInMesh(Parts[i].Mesh).bounds.Transformed(Parts[i].Matrix()));
  return box;
}

// Drawn where the frame shows the object: between physics steps for what a body carries
// (draw_poses.h); bounds and visibility keep the stepped pose that logic reads.
void MeshRenderer::CollectDraws(std::vector<MeshDraw>& out) const {
  Matrix4 model = DrawMatrixOf(transform());
  if (Parts.empty()) {
    out.push_back({Mesh, model, &MaterialOfPart(0), CastShadows});
    return;
  }
  for (size_t i = 0; i < Parts.size(); ++i)
    out.push_back({Parts[i].Mesh, model * Parts[i].Matrix(), &MaterialOfPart(static_cast<int>(i)), CastShadows});
}

const std::vector<const MeshPart*>& SkinnedMeshRenderer::Parts() const {
  // partsFound_ is tested as well because the subtree version could equal the initial 0 before a
  // search was made.
  if (partsFound_ && partsVersion_ == gameObject().SubtreeVersion()) return parts_;
  partsFound_ = true;
  partsVersion_ = gameObject().SubtreeVersion();
  std::vector<const MeshPart*>& out = parts_;
  out.clear();
  // Depth first through active nodes; another group renderer's subtree is its own.
  std::vector<const GameObject*> stack{&gameObject()};
  while (!stack.empty()) {
    const GameObject* node = stack.back();
    stack.pop_back();
    // The root is exempt, as it carries the group renderer itself. Skipping a node drops its whole
    // subtree, so ActiveSelf is enough: children of an inactive node are never pushed.
    if (node != &gameObject() && (!node->ActiveSelf() || node->GetComponent<SkinnedMeshRenderer>())) continue;
    for (const MeshPart* part : node->GetComponents<MeshPart>()) out.push_back(part);
    const Transform& t = node->transform();
    // Pushed last to first, so the stack hands back the first child first and keeps hierarchy
    // order.
    for (int i = t.ChildCount() - 1; i >= 0; --i) stack.push_back(&t.GetChild(i).gameObject());
  }
  return out;
}

Aabb SkinnedMeshRenderer::WorldBounds() const {
  const std::vector<const MeshPart*>& parts = Parts();
  if (parts.empty()) return Aabb{transform().Position(), transform().Position()};
  Aabb box;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Aabb b = parts[i]->WorldBounds();
    // The first box replaces the default one; joining with that would stretch the result to the
    // world origin.
    box = i == 0 ? b : Union(box, b);
  }
  return box;
}

// Boxed a second time on the way back, so it can be larger than the parts need when the object is
// turned.
Aabb SkinnedMeshRenderer::LocalBounds() const { return WorldBounds().Transformed(transform().WorldToLocalMatrix()); }

void SkinnedMeshRenderer::CollectDraws(std::vector<MeshDraw>& out) const {
  for (const MeshPart* part : Parts())
    out.push_back({part->Mesh, DrawMatrixOf(part->transform()) * part->OffsetMatrix(),
                   &MaterialOfPart(part->Material), CastShadows});
}

void Renderer::OnEnable() { RenderScene::Of(world()).Track(*this); }

ENGINE_REGISTER_RECORD(Material);
ENGINE_REGISTER(Renderer);
ENGINE_REGISTER(MeshRenderer);
ENGINE_REGISTER(SkinnedMeshRenderer);
ENGINE_REGISTER(MeshPart);
ENGINE_REGISTER_RECORD(MeshShape);

}  // namespace engine
