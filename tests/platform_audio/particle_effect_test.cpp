/*
 * Checks when particle effects start, run out, loop and stop, on a parent effect of one second
 * with a child of half a second. Playing or stopping the parent carries the child along unless the
 * call says otherwise. The effects follow the game clock, so the tests step the world in quarter
 * seconds and freeze it through the time scale.
 */
#include <gtest/gtest.h>

#include "platform/effects/effects_system.h"
#include "platform/effects/particle_effect.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = world.CreateObject("MuzzleFlash");
    // An active object would start its effects as soon as they are added, since playing on awake
    // is the default. It is activated only once both effects have that turned off.
    o->SetActive(false);
    flash = o->AddComponent<ParticleEffect>();
    flash->playOnAwake = false;
    flash->duration = 1;
    sparks = world.CreateObject("Sparks", o)->AddComponent<ParticleEffect>();
    sparks->playOnAwake = false;
    sparks->duration = 0.5f;
    o->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.25f);
  }
  World world;
  ParticleEffect* flash = nullptr;
  ParticleEffect* sparks = nullptr;
};

TEST_F(EffectTest, PlaysForItsDurationWithItsChildren) {
  EXPECT_FALSE(flash->IsPlaying());
  flash->Play();
  EXPECT_TRUE(flash->IsPlaying());
  EXPECT_TRUE(sparks->IsPlaying());
  EXPECT_EQ(EffectsSystem::Of(world).Playing().size(), 2u);
  Frames(2);
  EXPECT_TRUE(flash->IsPlaying());
  EXPECT_FALSE(sparks->IsPlaying()) << "its half second is over";
  Frames(2);
  EXPECT_FALSE(flash->IsPlaying());
  EXPECT_TRUE(EffectsSystem::Of(world).Playing().empty());
}

TEST_F(EffectTest, StopPlayAgainLoopingAndPausedTime) {
  flash->Play(false);
  EXPECT_FALSE(sparks->IsPlaying()) << "only itself";
  Frames(1);
  // Starts the child as well, so the Stop below has two effects to end.
  flash->Play();
  EXPECT_EQ(flash->Time(), 0.0f) << "Play starts over";
  flash->Stop();
  EXPECT_FALSE(flash->IsPlaying());
  EXPECT_FALSE(sparks->IsPlaying());

  flash->looping = true;
  flash->Play(false);
  world.clock().SetTimeScale(0);
  Frames(4);
  EXPECT_EQ(flash->Time(), 0.0f) << "a paused game freezes effects";
  world.clock().SetTimeScale(1);
  // Three seconds, three times the effect's duration.
  Frames(12);
  EXPECT_TRUE(flash->IsPlaying()) << "looping goes on";
}

TEST_F(EffectTest, PlayOnAwakeAndDeactivation) {
  GameObject* copy = world.CreateObject("Explosion");
  copy->SetActive(false);
  auto* blast = copy->AddComponent<ParticleEffect>();
  copy->SetActive(true);
  EXPECT_TRUE(blast->IsPlaying());
  copy->SetActive(false);
  EXPECT_FALSE(blast->IsPlaying());
  blast->Play();
  EXPECT_FALSE(blast->IsPlaying()) << "an inactive effect does not play";
}

}  // namespace
