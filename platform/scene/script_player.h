#pragma once
// Replays a scenario file (--script FILE) at the start of each frame. With a fixed seed and a
// headless run, the same script gives the same log, line for line.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/system.h"

namespace engine {

class ScriptPlayer : public System {
 public:
  // Reads the script; false (with the reason logged) when it cannot be read.
  bool Load(const std::string& path);
  bool LoadText(const std::string& text, const std::string& source = "script");
  bool Finished() const { return next_ >= actions_.size(); }

  void OnInput(World& world) override;

 private:
  struct Timed {
    bool atFrame;
    double when;
    nlohmann::json action;
  };
  void Run(World& world, const nlohmann::json& action);

  std::vector<Timed> actions_;
  size_t next_ = 0;
};

}  // namespace engine
