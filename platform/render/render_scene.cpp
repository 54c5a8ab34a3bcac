#include "platform/render/render_scene.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

template <class T>
void TrackOnce(std::vector<Ref<T>>& list, T& item) {
  Ref<T> ref(&item);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void Tell(GameObject& object, bool visible) {
  // A snapshot: a callback may add or remove components.
  std::vector<Ref<Behaviour>> targets;
  for (Behaviour* b : object.GetComponents<Behaviour>()) targets.emplace_back(b);
  for (const Ref<Behaviour>& ref : targets) {
    Behaviour* b = ref.Get();
    if (!b || !b->IsActiveAndEnabled()) continue;
    if (visible)
      b->OnBecameVisible();
    else
      b->OnBecameInvisible();
  }
}

}  // namespace

RenderScene& RenderScene::Of(World& world) {
  if (RenderScene* scene = world.GetSystem<RenderScene>()) return *scene;
  return world.AddSystem<RenderScene>();
}

void RenderScene::Track(Camera& camera) { TrackOnce(cameras_, camera); }
void RenderScene::Track(Light& light) { TrackOnce(lights_, light); }
void RenderScene::Track(Renderer& renderer) { TrackOnce(renderers_, renderer); }

template <class T>
std::vector<T*> RenderScene::Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (const Ref<T>& ref : list)
    if (T* item = ref.Get(); item && item->IsActiveAndEnabled()) out.push_back(item);
  return out;
}

std::vector<Camera*> RenderScene::Cameras() const {
  auto out = Live(cameras_);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
  return out;
}
std::vector<Light*> RenderScene::Lights() const { return Live(lights_); }
std::vector<Renderer*> RenderScene::Renderers() const { return Live(renderers_); }

Light* RenderScene::MainLight() const {
  for (const Ref<Light>& ref : lights_)
    if (Light* light = ref.Get(); light && light->IsActiveAndEnabled()) return light;
  return nullptr;
}

void RenderScene::UpdateVisibility() {
  // 1. The view volumes of every enabled camera.
  std::vector<Frustum> views;
  const float aspect = Camera::ScreenAspect();
  for (Camera* camera : Live(cameras_)) views.push_back(camera->ViewFrustum(aspect));

  // 2. Each tracked renderer: seen now or not, and the change told to its object's behaviours.
  //    Callbacks may enable more renderers: those wait for the next frame.
  std::vector<Ref<Renderer>> tracked = renderers_;
  for (const Ref<Renderer>& ref : tracked) {
    Renderer* renderer = ref.Get();
    if (!renderer) continue;
    bool seen = false;
    if (renderer->IsActiveAndEnabled()) {
      Aabb bounds = renderer->WorldBounds();
      seen = std::any_of(views.begin(), views.end(), [&](const Frustum& f) { return f.Intersects(bounds); });
    }
    if (seen == renderer->visible_) continue;
    renderer->visible_ = seen;
    Tell(renderer->gameObject(), seen);
  }

  // 3. Forget what is gone, and renderers out of play that are no longer visible (enabling them
  //    again tracks them again).
  auto gone = [](const Ref<Renderer>& ref) {
    Renderer* r = ref.Get();
    return !r || (!r->IsActiveAndEnabled() && !r->visible_);
  };
  renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), gone), renderers_.end());
  auto deadCamera = [](const Ref<Camera>& ref) { return !ref.Get(); };
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), deadCamera), cameras_.end());
  auto deadLight = [](const Ref<Light>& ref) { return !ref.Get(); };
  lights_.erase(std::remove_if(lights_.begin(), lights_.end(), deadLight), lights_.end());
}

}  // namespace engine
