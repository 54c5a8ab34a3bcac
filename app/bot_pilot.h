#pragma once
// The bot's hands in one level: each frame it looks at the scene as a player looks at the
// screen and answers through the on-screen controls only (the stick's axes, the JUMP and RUN
// buttons by name, taps on the widgets by their paths).
//
// Each frame, in this order:
//   1. The introduction's OK once it shows.
//   2. While no form is there (a transformation plays), the stick is let go.
//   3. A tutorial panel on screen: try what it teaches, then its OK.
//   4. An enemy close by: turn to it, close in and punch and kick (as the robot).
//   5. Else the current finish point: walk the navigation mesh to it; by car when the
//      countdown on screen leaves too little time to walk there.
//   6. Else the nearest enemy of the level (a kill target): walk to it and fight it.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class BotPilot {
 public:
  explicit BotPilot(int level);

  void Step(engine::World& world);
  // Lets go of the stick and every held button.
  void Release(engine::World& world);

  enum class Form { None, Robot, Lizard, Car };

 private:
  // The steps of a frame.
  bool DismissIntro(engine::World& world);
  bool ReadTutorial(engine::World& world, Form form);
  void Fight(engine::World& world, engine::GameObject& self, engine::GameObject& enemy);
  void GoTo(engine::World& world, engine::GameObject& self, Form form, engine::Vector3 target, float arriveWithin);

  // Helpers.
  void Steer(engine::World& world, engine::GameObject& self, engine::Vector3 towards, float speed);
  void Drive(engine::World& world, engine::GameObject& self, engine::Vector3 towards);
  // Whether the finish point is too far to walk in the countdown's time left.
  bool NeedsCar(engine::World& world, engine::Vector3 from, engine::Vector3 to);
  bool Click(engine::World& world, const std::string& path);
  bool TransformTo(engine::World& world, Form from, Form to);
  // The nearest enemy with a body to hit within `within`; riders only when they pass close by,
  // or anywhere with `ridersOnly`.
  engine::GameObject* NearestEnemy(engine::World& world, engine::Vector3 from, float within,
                                   bool ridersOnly = false) const;
  engine::GameObject* CurrentFinish(engine::World& world) const;
  engine::Vector3 NextCorner(engine::World& world, engine::Vector3 from, engine::Vector3 target);
  void WatchProgress(engine::World& world, engine::Vector3 position);
  // Logs what the pilot is about when that changes ("reads Move", "fights Level 3/Brawler 1").
  void Doing(const std::string& activity);

  int level_;
  std::string root_;  // "Level N"
  long long frame_ = 0;  // frames this pilot has played
  double startTime_ = 0;  // game time of its first frame
  double now_ = 0;        // game seconds since then
  long long lastClick_ = -1000;
  bool introDone_ = false;
  // The tutorial panel being read and how long it has been on screen.
  std::string panel_;
  long long panelFrames_ = 0;
  int panelStep_ = 0;
  // The way to the current target, refreshed every so often.
  std::vector<engine::Vector3> path_;
  engine::Vector3 pathTarget_{0};
  long long pathFrame_ = -1000;
  // Progress check: where the form stood a second ago.
  engine::Vector3 lastPosition_{0};
  long long progressFrame_ = 0;
  int stuck_ = 0;
  int blows_ = 0;
  bool driving_ = false;  // the car is needed for the rest of the level
  long long carCheckFrame_ = -1000;
  engine::Vector3 lastCarPosition_{0};  // where the car stood a frame ago
  std::string activity_;
};

}  // namespace app
