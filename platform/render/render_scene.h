#pragma once
// The rendering side of a world: its live cameras, lights and renderers, and the visibility pass
// at the end of every frame. Made on first use by the first camera, light or renderer enabled in
// the world, so headless runs and tests get visibility without any set-up.
//
// Visibility, at the end of each frame: a renderer is visible when it is enabled on an active
// object and its world bounds meet the view volume of at least one enabled camera (with the
// current screen mode's aspect). When that changes, every enabled behaviour on the renderer's
// object gets OnBecameVisible or OnBecameInvisible. A renderer that is disabled or whose object
// is deactivated stops being visible the same way; a destroyed one just goes.
//
// Where nothing draws (a headless run) and no live behaviour overrides OnBecameVisible or
// OnBecameInvisible, nobody reads the result: the pass only forgets what is gone, now and then.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/system.h"

namespace engine {

class Camera;
class Light;
class Renderer;

class RenderScene : public System {
 public:
  static RenderScene& Of(World& world);

  // Tracking takes constant time: what is tracked already is known by its id.
  void Track(Camera& camera);
  void Track(Light& light);
  void Track(Renderer& renderer);

  // Enabled ones on active objects, in the order they were first enabled (cameras by depth).
  std::vector<Camera*> Cameras() const;
  std::vector<Light*> Lights() const;
  std::vector<Renderer*> Renderers() const;
  // The light that lights the view: the first enabled one, or null.
  Light* MainLight() const;
  // The enabled renderers on active objects into `out` (cleared first): what a frame draws,
  // collected once per frame without a search, a copy or a cast per renderer.
  void CollectRenderers(std::vector<Renderer*>& out) const;

  // Camera::Main(world), looked for once per frame.
  Camera* MainCameraOfFrame(World& world);

  void UpdateVisibility();
  void OnEndFrame(World& world) override;

 private:
  template <class T>
  static std::vector<T*> Live(const std::vector<Ref<T>>& list);

  template <class T>
  struct Tracked {
    std::vector<Ref<T>> list;  // in the order first tracked
    std::unordered_set<ObjectId> ids;
    void Add(T& item);
    template <class Gone>
    void Forget(Gone gone);
  };

  Tracked<Camera> cameras_;
  Tracked<Light> lights_;
  Tracked<Renderer> renderers_;
  std::vector<Ref<Renderer>> snapshot_;  // the visibility pass's list, reused
  void ForgetGone();
  Ref<Camera> mainOfFrame_;
  int64_t mainFrame_ = -1;
  size_t keptAtLastForget_ = 0;  // renderers tracked after the last ForgetGone
};

}  // namespace engine
