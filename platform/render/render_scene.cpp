#include "platform/render/render_scene.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// The id was taken from a renderer: while it resolves, it is that renderer (no cast to check).
Renderer* Resolved(const Ref<Renderer>& ref) { return static_cast<Renderer*>(Object::Resolve(ref.Id())); }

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

template <class T>
void RenderScene::Tracked<T>::Add(T& item) {
  if (ids.insert(item.Id()).second) list.emplace_back(&item);
}

template <class T>
template <class Gone>
void RenderScene::Tracked<T>::Forget(Gone gone) {
  auto kept = std::remove_if(list.begin(), list.end(), [&](const Ref<T>& ref) {
    if (!gone(ref)) return false;
    ids.erase(ref.Id());
    return true;
  });
  list.erase(kept, list.end());
}

void RenderScene::Track(Camera& camera) { cameras_.Add(camera); }
void RenderScene::Track(Light& light) { lights_.Add(light); }
void RenderScene::Track(Renderer& renderer) { renderers_.Add(renderer); }

void RenderScene::CollectRenderers(std::vector<Renderer*>& out) const {
  out.clear();
  for (const Ref<Renderer>& ref : renderers_.list)
    if (Renderer* r = Resolved(ref); r && r->IsActiveAndEnabled()) out.push_back(r);
}

template <class T>
std::vector<T*> RenderScene::Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (const Ref<T>& ref : list)
    if (T* item = ref.Get(); item && item->IsActiveAndEnabled()) out.push_back(item);
  return out;
}

std::vector<Camera*> RenderScene::Cameras() const {
  auto out = Live(cameras_.list);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
  return out;
}
std::vector<Light*> RenderScene::Lights() const { return Live(lights_.list); }
std::vector<Renderer*> RenderScene::Renderers() const { return Live(renderers_.list); }

Light* RenderScene::MainLight() const {
  for (const Ref<Light>& ref : lights_.list)
    if (Light* light = ref.Get(); light && light->IsActiveAndEnabled()) return light;
  return nullptr;
}

void RenderScene::UpdateVisibility() {
  // 1. The view volumes of every enabled camera.
  std::vector<Frustum> views;
  const float aspect = Camera::ScreenAspect();
  for (Camera* camera : Live(cameras_.list)) views.push_back(camera->ViewFrustum(aspect));

  // 2. Each tracked renderer: seen now or not, and the change told to its object's behaviours.
  //    Callbacks may enable more renderers: those wait for the next frame.
  snapshot_.assign(renderers_.list.begin(), renderers_.list.end());
  for (const Ref<Renderer>& ref : snapshot_) {
    Renderer* renderer = Resolved(ref);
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

  // 3. Forget what is gone, and renderers out of play that are no longer visible.
  snapshot_.clear();
  ForgetGone();
}

void RenderScene::ForgetGone() {
  // Enabling a renderer forgotten here tracks it again.
  auto gone = [](const Ref<Renderer>& ref) {
    Renderer* r = Resolved(ref);
    return !r || (!r->IsActiveAndEnabled() && !r->visible_);
  };
  renderers_.Forget(gone);
  cameras_.Forget([](const Ref<Camera>& ref) { return !ref.Get(); });
  lights_.Forget([](const Ref<Light>& ref) { return !ref.Get(); });
  keptAtLastForget_ = renderers_.list.size();
}

Camera* RenderScene::MainCameraOfFrame(World& world) {
  const int64_t frame = world.clock().FrameCount();
  if (frame != mainFrame_) {
    mainOfFrame_ = Ref<Camera>(Camera::Main(world));
    mainFrame_ = frame;
  }
  Camera* camera = mainOfFrame_.Get();
  return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

void RenderScene::OnEndFrame(World& world) {
  if (!Application::IsHeadless() || world.VisibilityListeners() > 0) {
    UpdateVisibility();
    return;
  }
  // Nobody reads visibility: the lists are only kept from growing with renderers that went.
  if (renderers_.list.size() > 2 * keptAtLastForget_ + 64) ForgetGone();
}

}  // namespace engine
