#include "app/demo_hud.h"

#include <string>

#include "app/demo_scene.h"
#include "platform/effects/particle_effect.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {

using namespace engine;

ENGINE_REGISTER(DemoHud);

void DemoHud::Describe(TypeBuilder<DemoHud>& t) {
  t.Field("Target", &DemoHud::Target);
  t.Field("Turret", &DemoHud::Turret);
  t.Field("Status", &DemoHud::Status);
  t.Field("HealthFill", &DemoHud::HealthFill);
  t.Field("HitButton", &DemoHud::HitButton);
  t.Field("CooldownRing", &DemoHud::CooldownRing);
  t.Field("Blast", &DemoHud::Blast);
  t.Field("HitDamage", &DemoHud::HitDamage);
  t.Field("Cooldown", &DemoHud::Cooldown);
  t.Operation("Hit", &DemoHud::Hit);
}

void DemoHud::Start() {
  if (HitButton) HitButton->AddListener([this] { Hit(); });
}

void DemoHud::Hit() {
  if (!Target || cooling_ > 0) return;
  Target->SendMessage("RecieveDamage", HitDamage, SendMessageOptions::DontRequireReceiver);
  cooling_ = Cooldown;
}

void DemoHud::Update() {
  // 1. The status line and the health bar.
  DemoTarget* target = Target ? Target->GetComponent<DemoTarget>() : nullptr;
  if (Status) {
    if (!target)
      Status->SetText("<color=#37e801>Target destroyed</color> - demo over");
    else if (Turret && !Turret->ActiveSelf())
      Status->SetText("Get ready...");
    else
      Status->SetText("Turret <color=#ff6a3d>firing</color>");
  }
  if (HealthFill) HealthFill->SetFillAmount(target ? target->Health / 100.0f : 0.0f);
  if (targetSeen_ && !target && Blast) Blast->Play();
  targetSeen_ = target != nullptr;
  // 2. The hit button cools down after each strike.
  if (cooling_ > 0) cooling_ = std::max(0.0f, cooling_ - Time::DeltaTime());
  if (HitButton) HitButton->SetInteractable(target && cooling_ <= 0);
  if (CooldownRing) CooldownRing->SetFillAmount(Cooldown > 0 ? 1 - cooling_ / Cooldown : 1);
}

namespace {

GameObject* Widget(World& world, GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 offsetMin, Vector2 offsetMax) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, offsetMin, offsetMax);
  return o;
}

Text* Label(GameObject* o, std::string text, int size, TextAnchor alignment, Color color = Color::White()) {
  Text* t = o->AddComponent<Text>();
  t->SetText(std::move(text));
  t->fontSize = size;
  t->alignment = alignment;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

Image* Panel(GameObject* o, Color color) {
  Image* image = o->AddComponent<Image>();
  image->color = color;
  return image;
}

}  // namespace

void BuildDemoHud(World& world, ParticleEffect* blast) {
  // The canvas over the screen, laid out for 1920 x 1080.
  GameObject* canvas = world.CreateObject("HUD");
  canvas->AddComponent<Canvas>();
  auto* hud = canvas->AddComponent<DemoHud>();
  hud->Blast = blast;
  for (GameObject* root : world.Roots()) {
    if (root->Name() == "Target") hud->Target = root;
    if (root->Name() == "Turret") hud->Turret = root;
  }

  // Title and controls, top left.
  GameObject* title = Widget(world, canvas, "Title", {0, 1}, {0, 1}, {40, -190}, {1500, -30});
  Label(title,
        "<color=#ffd54a>shiftbot</color> engine demo\n"
        "<color=#d8e4ee>A/D, arrows or stick: orbit   W/S: tilt   drag: look   wheel: zoom   F11: fullscreen</color>",
        34, TextAnchor::UpperLeft);

  // Status and the target's health, top right.
  GameObject* status = Widget(world, canvas, "Status", {1, 1}, {1, 1}, {-760, -100}, {-40, -30});
  hud->Status = Label(status, "Get ready...", 40, TextAnchor::UpperRight);
  GameObject* bar = Widget(world, canvas, "Health Bar", {1, 1}, {1, 1}, {-560, -150}, {-40, -116});
  Panel(bar, {0.08f, 0.09f, 0.12f, 0.75f});
  GameObject* fill = Widget(world, bar, "Fill", {0, 0}, {1, 1}, {4, 4}, {-4, -4});
  Image* fillImage = Panel(fill, {0.91f, 0.27f, 0.18f, 1});
  fillImage->type = ImageType::Filled;
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->raycastTarget = false;
  hud->HealthFill = fillImage;

  // The hit button with its cool-down ring, bottom right.
  GameObject* ring = Widget(world, canvas, "Cooldown", {1, 0}, {1, 0}, {-300, 40}, {-40, 300});
  Image* ringImage = Panel(ring, {1, 0.84f, 0.29f, 0.9f});
  ringImage->type = ImageType::Filled;
  ringImage->fillMethod = FillMethod::Radial360;
  ringImage->fillOrigin = 2;
  ringImage->raycastTarget = false;
  hud->CooldownRing = ringImage;
  GameObject* button = Widget(world, canvas, "Hit Button", {1, 0}, {1, 0}, {-280, 60}, {-60, 280});
  Panel(button, {0.16f, 0.45f, 0.85f, 1});
  hud->HitButton = button->AddComponent<Button>();
  GameObject* caption = Widget(world, button, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Label(caption, "HIT", 56, TextAnchor::MiddleCenter);
}

}  // namespace app
