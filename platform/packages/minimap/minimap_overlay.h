#pragma once
// The minimap as widgets, on a canvas of its own ("Minimap Overlay"): a frame in the chosen
// screen corner holding the map's background (a disc or a square) inside its border, a blip
// per marker (its picture, or a dot of its colour) and, at the centre, the target's dot with a
// tick showing its heading (on top). The widgets are made once and updated every frame.
#include <vector>

#include "platform/scene/handle.h"
#include "platform/ui/image.h"

namespace engine {

class GameObject;
class Minimap;
class World;

class MinimapOverlay {
 public:
  static constexpr const char* kOverlayName = "Minimap Overlay";
  static constexpr const char* kDisc = "pictures/minimap/disc.png";

  explicit MinimapOverlay(World& world) : world_(world) {}
  ~MinimapOverlay();
  MinimapOverlay(const MinimapOverlay&) = delete;
  MinimapOverlay& operator=(const MinimapOverlay&) = delete;

  void Present(const Minimap& map);
  void Hide();

  // The widgets, for tests (null until built).
  GameObject* Frame() const { return frame_.Get(); }
  Image* Background() const { return background_.Get(); }
  // The blips drawn, in the order of the map's blips.
  std::vector<GameObject*> BlipWidgets() const;
  GameObject* TargetDot() const { return centre_.Get(); }
  GameObject* HeadingTick() const { return tick_.Get(); }

 private:
  void Build();
  GameObject* Blip(size_t index);

  World& world_;
  Ref<GameObject> root_;
  Ref<GameObject> frame_;
  Ref<Image> border_;
  Ref<Image> background_;
  Ref<GameObject> blipLayer_;  // under the target's dot, above the map
  Ref<GameObject> centre_;
  Ref<GameObject> tick_;
  std::vector<Ref<GameObject>> blips_;
  size_t shown_ = 0;
};

}  // namespace engine
