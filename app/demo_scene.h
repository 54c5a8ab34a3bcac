#pragma once
// A small built-in scene that shows the engine at work headless: a countdown by repeating call,
// a drone patrolling by routine, a turret sending damage messages to a target until it breaks.
namespace engine {
class World;
}

namespace app {

inline constexpr const char* kDemoScene = "Demo";
void RegisterDemoScene(engine::World& world);

}  // namespace app
