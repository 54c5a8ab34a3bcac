/*
 * Start remembers the local angles, and Update replaces only the chosen axis each frame, so the
 * other two keep their starting tilt.
 */
#include "frontend/object_rotator.h"

#include <cmath>

#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

void ObjectRotator::Describe(engine::TypeBuilder<ObjectRotator>& t) {
  t.Field("RotateAxis", &ObjectRotator::RotateAxis);
  t.Field("RotarSpeed", &ObjectRotator::RotarSpeed);
}

ENGINE_REGISTER(ObjectRotator);

void ObjectRotator::Start() { OriginalRotate = transform().LocalEulerAngles(); }

void ObjectRotator::Update() {
  // Wrapping keeps the number small: 359 plus 2 becomes 1. A negative speed runs between 0 and
  // -360.
  rotateDegree = std::fmod(rotateDegree + RotarSpeed * engine::Time::DeltaTime(), 360.0f);
  engine::Vector3 angles = OriginalRotate;
  // The enum values 0 to 2 double as the vector's index.
  angles[static_cast<int>(RotateAxis)] = rotateDegree;
  transform().SetLocalEulerAngles(angles);
}

}  // namespace game
