#pragma once
// The state of one run of the game that lives outside any world: the game state, the progress
// record, the banner view, the content problem counter and template cache, the layers, the
// application's switches, the data folder and the preferences read from it. Each piece lives
// with the code that owns it and registers its reset there, once:
//
//   ENGINE_RUN_STATE(Layers, [] { engine::Layers::Reset(); });
//
// RunState::Reset() puts every piece back as it is when the program starts (the order of
// registration does not matter: no reset reads another piece). Every test fixture that plays a
// run starts and ends with it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/registration.h"

namespace engine {

class RunState {
 public:
  static void Reset();
  static bool Add(std::string name, std::function<void()> reset);
  // The pieces registered, by name (for the test that every reset runs).
  static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_RUN_STATE(Name, ...)                                                        \
  ENGINE_REGISTRATION_NAMED(run_state_##Name) { ::engine::RunState::Add(#Name, __VA_ARGS__); } \
  static_assert(true)
