#pragma once
// A stand-in for the gameplay scene's level controller: it writes down every call it receives.
#include <string>
#include <vector>

#include "core/level_controller.h"
#include "platform/scene/component.h"

namespace core_test {

class StubLevelController : public engine::Behaviour, public game::ILevelController {
  ENGINE_TYPE(StubLevelController, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  bool TimerPaused = false;

  void OnLevelCheck(int reasonIndex) override { calls.push_back("OnLevelCheck " + std::to_string(reasonIndex)); }
  void SwitchPlayer(int index, bool active) override {
    calls.push_back("SwitchPlayer " + std::to_string(index) + (active ? " true" : " false"));
  }
  void SetTimerPaused(bool paused) override {
    TimerPaused = paused;
    calls.push_back(paused ? "TimerPaused true" : "TimerPaused false");
  }
};

}  // namespace core_test
