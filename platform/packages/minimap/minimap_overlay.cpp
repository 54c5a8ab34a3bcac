/*
 * Shows the state a Minimap worked out as widgets on a canvas. Present makes the widget tree when
 * there is none and then rewrites places, pictures and colours from the map it is given. Blip
 * widgets form a pool matched to the map's blips by index; it grows on demand, and spare ones are
 * switched off, not destroyed. Positions from -1 to 1 become canvas units here.
 */
#include "platform/packages/minimap/minimap_overlay.h"

#include <cmath>

#include "platform/packages/minimap/minimap.h"
#include "platform/packages/minimap/minimap_marker.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float kBorder = 6;
constexpr float kTargetDot = 20;
constexpr float kTick = 10;

// The widgets take no raycasts, so the map does not catch touches meant for what lies under it.
GameObject* Square(World& world, const char* name, GameObject* parent) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>();
  o->AddComponent<Image>()->raycastTarget = false;
  return o;
}

// Centred at `at` (canvas units from the frame's centre), `size` across.
void Place(GameObject& o, Vector2 at, float size) {
  o.GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, at - Vector2(size / 2), at + Vector2(size / 2));
}

}  // namespace

MinimapOverlay::~MinimapOverlay() {
  if (GameObject* root = root_.Get()) world_.Destroy(root);
}

void MinimapOverlay::Build() {
  GameObject* root = world_.CreateObject(kOverlayName);
  root->AddComponent<Canvas>();
  root_ = root;
  GameObject* frame = world_.CreateObject("Minimap", root);
  frame->AddComponent<RectTransform>();
  frame_ = frame;
  border_ = Square(world_, "Border", frame)->GetComponent<Image>();
  background_ = Square(world_, "Map", frame)->GetComponent<Image>();
  GameObject* layer = world_.CreateObject("Blips", frame);
  layer->AddComponent<RectTransform>()->Stretch();
  blipLayer_ = layer;
  centre_ = Square(world_, "Target", frame);
  tick_ = Square(world_, "Heading", frame);
}

GameObject* MinimapOverlay::Blip(size_t index) {
  while (blips_.size() <= index) {
    GameObject* o = Square(world_, "Blip", blipLayer_.Get());
    blips_.push_back(o);
  }
  // A widget destroyed from outside is replaced in its own slot, so that the indices keep
  // matching.
  if (!blips_[index]) blips_[index] = Square(world_, "Blip", blipLayer_.Get());
  return blips_[index].Get();
}

// 1. The frame in its corner; 2. border and background in the map's shape; 3. the blips;
// 4. the target's dot and heading tick on top.
void MinimapOverlay::Present(const Minimap& map) {
  if (!root_) Build();
  GameObject* frame = frame_.Get();
  root_->SetActive(true);
  root_->GetComponent<Canvas>()->sortingOrder = map.sortingOrder;
  const float s = map.size, m = map.margin;
  const bool right = map.corner == MinimapCorner::TopRight || map.corner == MinimapCorner::BottomRight;
  const bool top = map.corner == MinimapCorner::TopRight || map.corner == MinimapCorner::TopLeft;
  const Vector2 anchor(right ? 1.0f : 0.0f, top ? 1.0f : 0.0f);
  // For size 300 and margin 30, TopRight spans (-330, -330) to (-30, -30) from its corner and
  // BottomLeft (30, 30) to (330, 330).
  const Vector2 lower(right ? -m - s : m, top ? -m - s : m);
  frame->GetComponent<RectTransform>()->Set(anchor, anchor, lower, lower + Vector2(s));

  const bool round = map.shape == MinimapShape::Round;
  const char* picture = round ? kDisc : "";
  Place(border_->gameObject(), Vector2(0), s);
  border_->picture = PictureRef(picture);
  border_->color = map.border;
  Place(background_->gameObject(), Vector2(0), s - 2 * kBorder);
  background_->picture = PictureRef(picture);
  background_->color = map.background;

  const float reach = (s - 2 * kBorder) / 2;
  const std::vector<MinimapBlip>& blips = map.Blips();
  for (size_t i = 0; i < blips.size(); ++i) {
    const MinimapMarker* marker = blips[i].marker.Get();
    GameObject* o = Blip(i);
    o->SetActive(marker != nullptr);
    if (!marker) continue;
    // Half the blip's size comes off the reach so that it stays inside the border: size 300 gives
    // a reach of 144, and a blip of 18 at x = 1 is centred at 135 and ends at 144.
    Place(*o, blips[i].position * (reach - marker->size / 2), marker->size);
    Image* image = o->GetComponent<Image>();
    image->picture = marker->icon.Empty() ? PictureRef(kDisc) : marker->icon;
    // White leaves the icon's own colours as they are; only the marker's alpha carries over.
    image->color = marker->icon.Empty() ? marker->color : Color{1, 1, 1, marker->color.a};
  }
  for (size_t i = blips.size(); i < blips_.size(); ++i)
    if (GameObject* o = blips_[i].Get()) o->SetActive(false);
  shown_ = blips.size();

  const bool hasTarget = map.Target() != nullptr;
  centre_->SetActive(hasTarget);
  tick_->SetActive(hasTarget);
  Place(*centre_, Vector2(0), kTargetDot);
  centre_->GetComponent<Image>()->picture = PictureRef(kDisc);
  centre_->GetComponent<Image>()->color = map.targetColor;
  const float a = map.TargetAngle() / 57.29577951f;
  // The angle runs clockwise from up, hence sine for x and cosine for y: 90 degrees puts the tick
  // at (20, 0), clear of the dot, which ends at 10.
  Place(*tick_, Vector2(std::sin(a), std::cos(a)) * (kTargetDot / 2 + kTick), kTick);
  tick_->GetComponent<Image>()->picture = PictureRef(kDisc);
  tick_->GetComponent<Image>()->color = map.targetColor;
}

void MinimapOverlay::Hide() {
  if (GameObject* root = root_.Get()) root->SetActive(false);
}

std::vector<GameObject*> MinimapOverlay::BlipWidgets() const {
  std::vector<GameObject*> out;
  // Present switches off the widget of a blip whose marker is gone, so this list can be shorter
  // than the map's.
  for (size_t i = 0; i < shown_ && i < blips_.size(); ++i)
    if (GameObject* o = blips_[i].Get(); o && o->ActiveSelf()) out.push_back(o);
  return out;
}

}  // namespace engine
