// Components of the demo scene (content/scenes/Demo.json): a countdown by repeating call, a
// drone patrolling by routine, a turret sending damage messages to a target until it breaks.
// The turret plays its shot sound and muzzle flash (when it is given them) at each shot, the
// target its own audio source's clip at each hit. In a window the demo starts over when the
// target is gone; a headless run ends there.

#include "app/demo_scene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

namespace app {

using namespace engine;

namespace {
std::string Fixed(float v, int digits = 2) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}
}  // namespace

// Counts down once a second, then starts the fight.
class DemoCountdown : public Behaviour {
  ENGINE_TYPE(DemoCountdown, Behaviour)
 public:
  int Seconds = 3;
  Ref<GameObject> Turret;
  void Tick() {
    if (Seconds > 0) {
      Log::Info("Countdown " + std::to_string(Seconds));
      --Seconds;
      return;
    }
    Log::Info("Go!");
    CancelInvoke("Tick");
    if (Turret) Turret->SetActive(true);
  }
  static void Describe(TypeBuilder<DemoCountdown>& t) {
    t.Field("Seconds", &DemoCountdown::Seconds);
    t.Field("Turret", &DemoCountdown::Turret);
    t.Operation("Tick", &DemoCountdown::Tick);
  }

 protected:
  void Start() override { InvokeRepeating("Tick", 0, 1.0f); }
};
ENGINE_REGISTER(DemoCountdown);

// Flies between two points, one leg at a time.
class DemoDrone : public Behaviour {
  ENGINE_TYPE(DemoDrone, Behaviour)
 public:
  Vector3 PointA{-4, 2, 0};
  Vector3 PointB{4, 2, 0};
  float Speed = 4;
  static void Describe(TypeBuilder<DemoDrone>& t) {
    t.Field("PointA", &DemoDrone::PointA);
    t.Field("PointB", &DemoDrone::PointB);
    t.Field("Speed", &DemoDrone::Speed);
  }
  Routine Patrol() {
    for (int leg = 0;; ++leg) {
      Vector3 target = leg % 2 == 0 ? PointB : PointA;
      while (!math::Approximately(transform().Position(), target)) {
        transform().SetPosition(math::MoveTowards(transform().Position(), target, Speed * Time::DeltaTime()));
        co_await NextFrame{};
      }
      Log::Info("Drone reached " + std::string(leg % 2 == 0 ? "B" : "A") + " at t=" + Fixed(static_cast<float>(Time::Now())));
      co_await WaitForSeconds(0.5f);
    }
  }

 protected:
  void Start() override { StartRoutine(Patrol()); }
};
ENGINE_REGISTER(DemoDrone);

void DemoTarget::RecieveDamage(float amount) {
  Health -= amount;
  if (auto* sound = GetComponent<AudioSource>(); sound && sound->clip) sound->PlayOneShot(sound->clip);
  Log::Info("Target hit for " + Fixed(amount, 0) + ", health " + Fixed(std::max(0.0f, Health), 0));
  if (Health <= 0) {
    Log::Info("Target destroyed");
    world().Destroy(&gameObject());
  }
}
ENGINE_REGISTER(DemoTarget);

Routine DemoTurret::Fire() {
  // 1. Shoot until the target breaks.
  while (Target) {
    int damage = Random::Range(20, 41);
    if (Shot && Shot->clip) Shot->PlayOneShot(Shot->clip);
    if (Flash) Flash->Play();
    Target->SendMessage("RecieveDamage", damage, SendMessageOptions::DontRequireReceiver);
    co_await WaitForSeconds(Cooldown);
  }
  Log::Info("Turret has no target left; demo over");
  // 2. A headless run ends here.
  if (Application::IsHeadless()) {
    Application::Quit();
    co_return;
  }
  // 3. In a window the demo plays again from the start.
  Log::Info("Demo restarts");
  co_await WaitForSeconds(RestartDelay);
  world().scenes().LoadScene(world().scenes().ActiveSceneName());
}

void DemoTurret::OnEnable() { StartRoutine(Fire()); }
ENGINE_REGISTER(DemoTurret);

}  // namespace app
