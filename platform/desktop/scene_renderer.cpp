#include "platform/desktop/scene_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/application.h"
#include "platform/desktop/gl/draw_stats.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_scene.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine::desktop {
namespace {

constexpr int kShadowSize = 2048;
constexpr float kShadowRadius = 28;    // half the side of the square the shadow map covers
constexpr float kShadowFocus = 14;     // how far ahead of the camera that square is centred
// LightViewProjection puts the eye half of this behind the focus, so casters up to 80 units
// towards the light still land in the map.
constexpr float kShadowDepth = 160;

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;         // per copy drawn
layout(location = 7) in mat3 aNormalMatrix;  // per copy drawn
layout(location = 10) in vec4 aColor;        // per copy drawn
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
in vec3 vWorld;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uShadowMap;
uniform int uShadows;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;

float Lit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - dot(n, -uLightDirection)), 0.0008);
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += p.z - bias > texture(uShadowMap, p.xy + vec2(x, y) * texel).r ? 0.0 : 1.0;
  return lit / 9.0;
}

void main() {
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  float sky = 0.75 + 0.25 * n.y;  // a little more light from above
  vec3 view = normalize(uCameraPosition - vWorld);
  float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.15;
  vec3 light = uAmbient * sky + uLightColor * diffuse * Lit(n) + vec3(rim);
  fragColor = vec4(base.rgb * light, base.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;  // per copy drawn
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

MeshInstance InstanceOf(const MeshDraw& item) {
  MeshInstance instance{};
  std::memcpy(instance.model, glm::value_ptr(item.model), sizeof instance.model);
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  std::memcpy(instance.normal, glm::value_ptr(normal), sizeof instance.normal);
  const Color& tint = item.material->Tint;
  instance.color[0] = tint.r;
  instance.color[1] = tint.g;
  instance.color[2] = tint.b;
  instance.color[3] = tint.a;
  return instance;
}

}  // namespace

// Keeps draws_ and passes_ the same length, with passes_[i] telling which passes draw draws_[i]. A
// null matrix means no shadow pass this frame.
void SceneRenderer::CollectFrame(World& world, const Matrix4* lightViewProjection) {
  RenderScene::Of(world).CollectRenderers(renderers_);
  draws_.clear();
  passes_.clear();
  // The empty frustum is never tested, as the loop checks the pointer first.
  const Frustum lightVolume = lightViewProjection ? Frustum::FromViewProjection(*lightViewProjection) : Frustum{};
  for (const Renderer* r : renderers_) {
    uint8_t passes = r->IsVisible() ? kLitPass : 0;
    // Tested apart from visibility, because an object outside the view can still throw a shadow
    // into it.
    if (lightViewProjection && r->CastShadows && lightVolume.Intersects(r->WorldBounds())) passes |= kShadowPass;
    if (!passes) continue;
    r->CollectDraws(draws_);
    // One renderer may add several pieces or none. resize fills just the new slots: with 3 pieces
    // before and 5 after, entries 3 and 4 get this mask and the earlier ones keep theirs.
    passes_.resize(draws_.size(), passes);
  }
}

// Deletes GL objects, so the context must still be current here.
SceneRenderer::~SceneRenderer() {
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

bool SceneRenderer::Init() {
  // 1. Programs; 2. the built-in meshes; 3. the shadow map, a depth texture behind a framebuffer.
  if (!lit_.Build("lit", kLitVertex, kLitFragment)) return false;
  if (!depth_.Build("shadow depth", kDepthVertex, kDepthFragment)) return false;
  if (!particles_.Init()) return false;
  meshes_.Upload();
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;  // shading without shadows
  }
  return true;
}

Matrix4 SceneRenderer::LightViewProjection(const Light& light, const Camera& camera) const {
  // A square of the ground ahead of the camera, seen along the light.
  Vector3 dir = light.Direction();
  // A zero direction would put eye and focus at the same point and leave the view matrix
  // undefined.
  if (math::SqrMagnitude(dir) < 1e-6f) dir = {0, -1, 0};
  Vector3 focus = camera.transform().Position() + math::Normalized(camera.transform().Forward()) * kShadowFocus;
  // Snap the focus to shadow-map texels so shadows do not shimmer as the camera moves.
  const float texel = 2 * kShadowRadius / kShadowSize;
  // A texel is 56 / 2048, about 0.0273 units, so a coordinate of 10 snaps to 365 texels, about
  // 9.98.
  focus = glm::floor(focus / texel) * texel;
  // For a light pointing almost straight up or down, the Y axis is nearly parallel to the view
  // direction and can't serve as up.
  Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 view = glm::lookAtLH(focus - dir * (kShadowDepth / 2), focus, up);
  // The NO variant gives depths from -1 to 1, OpenGL's clip range, which the lit shader maps to
  // 0..1 before comparing.
  Matrix4 projection = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 0.1f, kShadowDepth);
  return projection * view;
}

void SceneRenderer::DrawShadows(World&, const Matrix4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  DrawCounters().stateChanges += 2;  // the framebuffer and the program
  depth_.Set("uLightViewProjection", lightViewProjection);
  // Every caster of one mesh in one instanced draw: depth alone does not care for the order.
  batch_.clear();
  for (size_t i = 0; i < draws_.size(); ++i) {
    const MeshDraw& item = draws_[i];
    if ((passes_[i] & kShadowPass) && item.castShadows && item.material->Tint.a >= 0.5f) batch_.push_back({i, 0});
  }
  std::stable_sort(batch_.begin(), batch_.end(),
                   [&](const Batched& a, const Batched& b) { return draws_[a.draw].mesh < draws_[b.draw].mesh; });
  FillInstances(batch_);
  DrawBatches(batch_, 0, batch_.size(), false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawLit(World&, const Light* light, const Matrix4& lightViewProjection) {
  lit_.Use();
  DrawCounters().stateChanges += 2;  // the program and the shadow map
  lit_.Set("uViewProjection", viewProjection_);
  lit_.Set("uLightViewProjection", lightViewProjection);
  lit_.Set("uCameraPosition", cameraPosition_);
  lit_.Set("uTexture", 0);
  lit_.Set("uShadowMap", 1);
  lit_.Set("uShadows", DrawsShadows(light) ? 1 : 0);
  if (light) {
    lit_.Set("uLightDirection", math::Normalized(light->Direction()));
    lit_.Set("uLightColor", Rgb(light->LightColor) * light->Intensity);
    lit_.Set("uAmbient", Rgb(light->Ambient));
  } else {
    // No light: everything evenly lit, as an unlit scene.
    lit_.Set("uLightDirection", Vector3(0, -1, 0));
    lit_.Set("uLightColor", Vector3(0));
    lit_.Set("uAmbient", Vector3(1));
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  // Opaque first, grouped by mesh and texture (each group one instanced draw: the depth test
  // decides what shows), then see-through ones furthest first, blended and not writing depth (a
  // run of neighbours in that order with one mesh and texture is one draw).
  batch_.clear();
  for (size_t i = 0; i < draws_.size(); ++i)
    if ((passes_[i] & kLitPass) && draws_[i].material->Tint.a >= 0.999f)
      batch_.push_back({i, textures_.Get(draws_[i].material->Texture)});
  const size_t opaque = batch_.size();
  for (size_t i = 0; i < draws_.size(); ++i)
    if ((passes_[i] & kLitPass) && draws_[i].material->Tint.a < 0.999f)
      batch_.push_back({i, textures_.Get(draws_[i].material->Texture)});
  std::stable_sort(batch_.begin(), batch_.begin() + std::ptrdiff_t(opaque), [&](const Batched& a, const Batched& b) {
    const PrimitiveMesh ma = draws_[a.draw].mesh, mb = draws_[b.draw].mesh;
    return ma != mb ? ma < mb : a.texture < b.texture;
  });
  auto position = [&](const Batched& item) { return Vector3(draws_[item.draw].model[3]); };
  std::sort(batch_.begin() + std::ptrdiff_t(opaque), batch_.end(), [&](const Batched& a, const Batched& b) {
    return math::Distance(position(a), cameraPosition_) > math::Distance(position(b), cameraPosition_);
  });
  FillInstances(batch_);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  DrawBatches(batch_, 0, opaque, true);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(batch_, opaque, batch_.size(), true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::FillInstances(const std::vector<Batched>& items) {
  instances_.clear();
  for (const Batched& item : items) instances_.push_back(InstanceOf(draws_[item.draw]));
  meshes_.SetInstances(instances_);
}

void SceneRenderer::DrawBatches(const std::vector<Batched>& items, size_t begin, size_t end, bool textured) {
  // Each run of one mesh (and, when textured, one texture) is one instanced draw.
  size_t first = begin;
  while (first < end) {
    const PrimitiveMesh mesh = draws_[items[first].draw].mesh;
    const GLuint texture = items[first].texture;
    size_t last = first + 1;
    while (last < end && draws_[items[last].draw].mesh == mesh && (!textured || items[last].texture == texture)) ++last;
    if (textured) {
      glBindTexture(GL_TEXTURE_2D, texture);
      ++DrawCounters().stateChanges;
    }
    meshes_.Draw(mesh, first, last - first);
    first = last;
  }
}

// The lowest quality level draws no shadows.
bool SceneRenderer::DrawsShadows(const Light* light) const {
  // Draw and DrawLit both ask this, so the shader samples the map in just those frames that filled
  // it.
  return light && light->Shadows && shadowFbo_ && SystemInfo::QualityLevel() > 0;
}

// Runs the frame in a fixed order: camera, light matrix, collection, shadow map, lit meshes,
// particles.
void SceneRenderer::Draw(World& world, int width, int height) {
  // 1. The main camera; without one there is nothing to see.
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  Camera* camera = Camera::Main(world);
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // A height of zero would divide by zero, so the aspect falls back to 1.
  float aspect = height > 0 ? float(width) / float(height) : 1.0f;
  viewProjection_ = camera->ViewProjection(aspect);
  cameraPosition_ = camera->transform().Position();

  // 2. The frame's pieces, collected once: those a camera saw for the view, those in the light's
  //    volume for the shadow map; then the shadow map from the main light.
  Light* light = RenderScene::Of(world).MainLight();
  // Stays the identity without shadows; the shader then returns before using the light-space
  // position.
  Matrix4 lightViewProjection(1);
  const bool shadows = DrawsShadows(light);
  if (shadows) lightViewProjection = LightViewProjection(*light, *camera);
  // Needs the finished light matrix, because its volume decides which casters are collected.
  CollectFrame(world, shadows ? &lightViewProjection : nullptr);
  if (shadows) DrawShadows(world, lightViewProjection);

  // 3. The view: cleared to the camera's background, then the lit meshes.
  glViewport(0, 0, width, height);
  const Color& bg = camera->BackgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawLit(world, light, lightViewProjection);

  // 4. Particle effects over the lit scene.
  particles_.Draw(world, textures_, viewProjection_, camera->ViewMatrix());
}

}  // namespace engine::desktop
