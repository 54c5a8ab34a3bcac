#pragma once
// What the scene's renderers ask of OpenGL, counted as they ask: draw calls, triangles drawn and
// state changes (a program, framebuffer, vertex array or texture bound). The counts only go up; a reader
// (shiftbot --bench) takes the difference over the frames it measures. The heads-up display,
// drawn by Dear ImGui, is not counted.
#include <cstdint>

namespace engine::desktop {

struct DrawStats {
  int64_t drawCalls = 0;
  int64_t triangles = 0;
  int64_t stateChanges = 0;
};

DrawStats& DrawCounters();

}  // namespace engine::desktop
