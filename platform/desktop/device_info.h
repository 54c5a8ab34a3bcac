#pragma once
// Tells the engine which graphics device draws (SystemInfo::GraphicsDeviceName and its memory).
namespace engine::desktop {

// Needs a current OpenGL context.
void ReportGraphicsDevice();

}  // namespace engine::desktop
