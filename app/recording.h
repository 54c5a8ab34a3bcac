#pragma once
// --record FILE: what the player did in the run, written when it ends as a scenario that
// --script FILE plays back: the input system's recorded actions in order, one a line, and a
// "quit" at the time the run ended, so that the replay stops where the recording did.
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

// Writes the recording of `world`'s input to `path`; false (with the reason logged) when it
// cannot be written.
bool WriteRecording(engine::World& world, const std::string& path);

}  // namespace app
