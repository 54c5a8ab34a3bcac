/*
 * Rebuilds the quads of the active playing effects on the CPU at each Draw and issues at most one
 * draw call per effect. Init has to succeed first: it builds the program, records the vertex
 * layout and makes the default texture. Draw takes the camera axes from the view matrix, has
 * AddPuffs turn an effect's clock into triangles, and uploads them to one shared buffer. No puff
 * is stored between frames, because Hash returns the same values for the same effect and puff.
 */
#include "platform/desktop/particle_renderer.h"

#include <cmath>
#include <vector>

#include "platform/desktop/gl/draw_stats.h"
#include "platform/desktop/gl/texture_cache.h"
#include "platform/effects/effects_system.h"
#include "platform/effects/particle_effect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine::desktop {
namespace {

constexpr int kPuffsPerSecond = 40;
constexpr int kMaxPuffs = 80;
constexpr float kBurst = 0.6f;  // a one-off effect emits over its first seconds
constexpr float kLife = 0.9f;

// Positions arrive already in world space, so there is no model matrix.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = vec4(vColor.rgb * t.rgb, vColor.a * t.a);
}
)";

// Init describes this layout to OpenGL as attributes 0 to 2; a changed field needs its pointer
// call changed too.
struct Vertex {
  Vector3 position;
  Vector2 uv;
  Vector4 color;
};

// A repeatable value in 0..1 for a puff of an effect.
float Hash(uint32_t effect, uint32_t puff, uint32_t salt) {
  uint32_t x = effect * 747796405u + puff * 2891336453u + salt * 277803737u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  // 24 bits fit a float exactly, so both 0 and 1 can come out.
  return float(x & 0xffffff) / float(0xffffff);
}

void AddPuffs(const ParticleEffect& effect, Vector3 right, Vector3 up, std::vector<Vertex>& out) {
  // 1. How many puffs, born when: a burst for a one-off effect, a steady stream when looping.
  const Transform& t = effect.transform();
  const Vector3 origin = t.Position();
  // Dividing by the root of 3 makes a uniform scale of 2 give 2; the floor keeps a flattened
  // object's puffs from vanishing.
  const float scale = std::max(0.05f, math::Magnitude(t.LossyScale()) / std::sqrt(3.0f));
  const float window = effect.looping ? 1.0f : std::min(kBurst, std::max(effect.duration, 0.05f));
  // A full burst gives 40 * 0.6 = 24 puffs, a loop 40; a very short effect still gets 4.
  const int count = std::min(kMaxPuffs, std::max(4, int(kPuffsPerSecond * window)));
  const uint32_t seed = effect.Id().index;
  for (int i = 0; i < count; ++i) {
    float birth = window * i / count;
    float age = effect.Time() - birth;
    // Tested before the wrap below, so a loop builds up over its first second instead of starting
    // full.
    if (age < 0) continue;
    // A life is at most 0.9 and the window 1, so a looping puff has died before it is born again.
    // Born at 0.5, at time 2.7 it has age 2.2, wrapped to 0.2.
    if (effect.looping) age = math::Repeat(age, window);
    float life = kLife * (0.6f + 0.4f * Hash(seed, i, 1));
    if (age < 0 || age > life) continue;
    float k = age / life;
    // 2. Thrown outwards and up, slowing, growing and fading.
    float a = 2 * math::kPi * Hash(seed, i, 2), e = 0.2f + 1.2f * Hash(seed, i, 3);
    Vector3 dir(std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e));
    float speed = 2.5f + 2.5f * Hash(seed, i, 4);
    // The outward speed falls as 1 - age and would reach zero at age 1, later than the longest
    // life, so puffs never fly back.
    Vector3 centre = origin + (dir * speed * (age - 0.5f * age * age) + Vector3(0, 0.8f * age * age, 0)) * scale;
    float size = (0.25f + 0.9f * k) * scale;
    Vector4 colour = glm::mix(Vector4(1.0f, 0.85f, 0.35f, 0.9f), Vector4(0.9f, 0.25f, 0.08f, 0.0f), k);
    // 3. A quad facing the camera, as two triangles.
    Vector3 r = right * size, u = up * size;
    // The size is a half extent: the quad spans twice that along each axis.
    Vertex q[4] = {{centre - r - u, {0, 0}, colour}, {centre + r - u, {1, 0}, colour},
                   {centre + r + u, {1, 1}, colour}, {centre - r + u, {0, 1}, colour}};
    out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
}

}  // namespace

// Names stay 0 until Init creates them, so a renderer that never started deletes nothing. The
// OpenGL context must still be current here.
ParticleRenderer::~ParticleRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (spot_) glDeleteTextures(1, &spot_);
}

bool ParticleRenderer::Init() {
  if (!shader_.Build("particles", kVertex, kFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  // The vertex array keeps the attribute pointers but not the array buffer binding, which is why
  // Draw binds the buffer again before uploading.
  glBindVertexArray(0);
  // The soft spot: white, its alpha falling from the centre.
  const int n = 64;
  std::vector<unsigned char> pixels(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float f = math::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      unsigned char* p = &pixels[size_t(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // Squaring softens the edge: halfway out f is 0.5 and the alpha 63.
      p[3] = static_cast<unsigned char>(255 * f * f);
    }
  glGenTextures(1, &spot_);
  glBindTexture(GL_TEXTURE_2D, spot_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The default minifying filter needs mipmaps, and this texture has only level 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return true;
}

void ParticleRenderer::Draw(World& world, TextureCache& textures, const Matrix4& viewProjection, const Matrix4& view) {
  std::vector<ParticleEffect*> effects = EffectsSystem::Of(world).Playing();
  if (effects.empty()) return;
  // The camera's right and up in the world: the rows of its view matrix.
  Vector3 right(view[0][0], view[1][0], view[2][0]);
  Vector3 up(view[0][1], view[1][1], view[2][1]);

  shader_.Use();
  DrawCounters().stateChanges += 2;  // the program and the vertex array
  shader_.Set("uViewProjection", viewProjection);
  shader_.Set("uTexture", 0);
  glEnable(GL_BLEND);
  // Adding light gives the same sum in any order, so the puffs need no sorting.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  // Puffs must not write depth, or nearer ones would cut holes in those drawn after them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  for (ParticleEffect* effect : effects) {
    if (!effect->IsActiveAndEnabled()) continue;
    std::vector<Vertex> vertices;
    AddPuffs(*effect, right, up, vertices);
    if (vertices.empty()) continue;
    // The asset's picture when it has one (looked up once), else the soft spot.
    const std::string& asset = effect->asset.path;
    GLuint texture = spot_;
    if (!asset.empty()) {
      GLuint picture = textures.Get(asset, false);
      int w = 0, h = 0;
      textures.Size(asset, w, h);
      // A width still at 0 means no usable picture, and the soft spot stays.
      if (w > 0) texture = picture;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the whole buffer for each effect, so one buffer serves them all.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    DrawStats& stats = DrawCounters();
    ++stats.stateChanges;  // the texture
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(vertices.size() / 3);
  }
  glBindVertexArray(0);
  // Depth writes must be back on before the next frame, since glClear leaves the depth buffer
  // alone while they are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::desktop
