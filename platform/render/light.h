#pragma once
// A directional light: it shines along its object's forward axis over the whole scene. The first
// enabled one lights the view; its ambient colour fills what it does not reach.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class Light : public Component {
  ENGINE_TYPE(Light, Component)
 public:
  Color LightColor{1.0f, 0.96f, 0.88f, 1};
  float Intensity = 1;
  Color Ambient{0.32f, 0.36f, 0.44f, 1};
  bool Shadows = true;

  static void Describe(TypeBuilder<Light>& t);

  // The direction the light travels, in the world.
  Vector3 Direction() const;

 protected:
  void OnEnable() override;
};

}  // namespace engine
