#pragma once
// Replays a scenario file (--script FILE): each frame, right after the frame's first starts,
// the actions due run in file order (so an action at frame 0 or 1 meets a scene that has
// started). An action at a time runs before the first physics step at or after that time (after
// the step before it, when that step falls in the same frame), so that held keys drive the same
// physics steps at any frame rate. An action marked "paused" (recorded while the game stood
// paused) waits for the game to stand paused at about its time, and then runs: a pause stops
// time at a frame's end, a little earlier or later at another frame rate. A script with any bad action is
// refused when it is loaded.
// With a fixed seed and a headless run, the same script gives the same log, line for line.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/system.h"

namespace engine {

class ScriptPlayer : public System {
 public:
  // Reads the script; false (with each reason logged: the file, or the action's index and
  // field) when it cannot be read or an action is not well formed.
  bool Load(const std::string& path);
  bool LoadText(const std::string& text, const std::string& source = "script");
  bool Finished() const { return next_ >= actions_.size(); }

  void OnStarted(World& world) override;
  void OnPhysicsStep(World& world, float step) override;

 private:
  struct Timed {
    bool atFrame;
    double when;
    nlohmann::json action;
    bool paused;  // recorded while the game stood paused (its time stood still)
  };
  void Run(World& world, const nlohmann::json& action);
  // Runs the actions due, in file order: frame actions up to `frame`, timed ones up to `until`.
  void RunDue(World& world, double frame, double until);

  std::vector<Timed> actions_;
  size_t next_ = 0;
};

}  // namespace engine
