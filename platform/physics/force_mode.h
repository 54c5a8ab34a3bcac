#pragma once
// How a force given to a rigid body is applied.
namespace engine {

enum class ForceMode {
  Force,           // continuous force (mass-dependent), spread over the next physics step
  Acceleration,    // continuous acceleration (mass-independent), over the next physics step
  Impulse,         // instant change of momentum (mass-dependent)
  VelocityChange,  // instant change of velocity (mass-independent)
};

}  // namespace engine
