#pragma once
// The showcase scenes' helper: holds parameters of the animation graph on its object at fixed
// values every frame (so the robot walks its circle under its own graph), can start the graph
// over every so many seconds (so a transformation model plays again and again), or stop it
// once its first layer's state has played so far (a transformation held half-way).
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace app {

struct ShowcaseFloat {
  ENGINE_RECORD(ShowcaseFloat)
  std::string Name;
  float Value = 0;
  static void Describe(engine::TypeBuilder<ShowcaseFloat>& t) {
    t.Field("Name", &ShowcaseFloat::Name);
    t.Field("Value", &ShowcaseFloat::Value);
  }
};

class ShowcaseDriver : public engine::Behaviour {
  ENGINE_TYPE(ShowcaseDriver, engine::Behaviour)
 public:
  std::vector<ShowcaseFloat> Floats;
  std::vector<std::string> Bools;  // held true
  float RestartEvery = 0;          // seconds; 0 never
  float PauseAt = 0;               // normalised time of the playing state; 0 never
  static void Describe(engine::TypeBuilder<ShowcaseDriver>& t) {
    t.Field("Floats", &ShowcaseDriver::Floats);
    t.Field("Bools", &ShowcaseDriver::Bools);
    t.Field("RestartEvery", &ShowcaseDriver::RestartEvery);
    t.Field("PauseAt", &ShowcaseDriver::PauseAt);
  }

 protected:
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace app
