#pragma once
// Spins its object about one local axis while enabled: the decoration of an available level
// button.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace game {

class ObjectRotator : public engine::Behaviour {
  ENGINE_TYPE(ObjectRotator, engine::Behaviour)
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  Axis RotateAxis = Axis::Y;
  float RotarSpeed = 90;  // degrees per second

  static void Describe(engine::TypeBuilder<ObjectRotator>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  float rotateDegree = 0;
  engine::Vector3 OriginalRotate{0, 0, 0};
};

ENGINE_ENUM_NAMES(ObjectRotator::Axis, "X", "Y", "Z")

}  // namespace game
