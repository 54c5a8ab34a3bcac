#pragma once
// An engine subsystem stepped by the frame loop: input, physics, navigation, animation, audio.
// Each hook runs at its place in the frame (see world.h).
namespace engine {

class World;

class System {
 public:
  virtual ~System() = default;
  virtual void OnInput(World&) {}                      // frame start, before first starts
  virtual void OnStarted(World&) {}                    // right after the frame's first starts
  virtual void OnPhysicsStep(World&, float /*step*/) {} // after the physics-step updates
  virtual void OnFrameStep(World&, float /*dt*/) {}     // after updates, routines and delayed calls
  virtual void OnEndFrame(World&) {}                    // after late updates
  virtual void OnSceneUnloaded(World&) {}               // old scene gone, new one not yet built
  virtual void OnSceneLoaded(World&) {}                 // new scene built and awake
};

}  // namespace engine
