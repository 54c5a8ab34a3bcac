/*
 * Drives a Bullet raycast vehicle from inputs that are stored when they arrive and spent in the
 * next physics step. Each step first fetches the vehicle for the rigid body's current Bullet body,
 * building it if there is none or the body has changed, then writes force, steering and brake to
 * its wheels and steps it. The frame update and the public wheel queries read that same vehicle
 * between steps, and have fallbacks for when it does not exist. Wheels go to Bullet in list order,
 * so one index names the same wheel on both sides.
 */
#include "platform/packages/car/car_controller.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/core/log.h"
#include "platform/physics/detail/access.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/proxies.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER_RECORD(CarWheel);
ENGINE_REGISTER(CarController);

namespace {

constexpr float kRadians = 0.01745329252f;
using physics_detail::FromBt;
using physics_detail::ToBt;

// Wheel rays through the engine's queries: solid volumes on the ground layers, never the car's own.
class GroundRays final : public btVehicleRaycaster {
 public:
  // Keeps a reference to the car but a copy of the mask, so a changed GroundMask takes effect only
  // when the vehicle is next built.
  GroundRays(const GameObject& car, uint32_t mask) : car_(car), mask_(mask) {}

  // Bullet reads the suspension length out of the hit fraction. With the default rest length 0.5
  // and radius 0.4 the ray is 0.9 long; a hit at 0.72 gives 0.8, which leaves 0.72 - 0.4 = 0.32 of
  // suspension.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const Vector3 a = FromBt(from), b = FromBt(to);
    const float length = glm::length(b - a);
    // A ray without length has no direction, and the division below would yield NaN.
    if (length <= 0) return nullptr;
    for (const RaycastHit& hit : Physics::RaycastAll(a, (b - a) / length, length, mask_, QueryTriggers::Ignore)) {
      if (!hit.gameObject() || OnCar(*hit.gameObject())) continue;
      result.m_hitPointInWorld = ToBt(hit.point);
      result.m_hitNormalInWorld = ToBt(hit.normal);
      result.m_distFraction = hit.distance / length;
      return hit.collider;  // the vehicle only asks whether something was met
    }
    return nullptr;
  }

 private:
  bool OnCar(const GameObject& object) const { return object.transform().IsChildOf(car_.transform()); }
  const GameObject& car_;
  uint32_t mask_;
};

}  // namespace

// The vehicle holds plain pointers to the chassis and the rays. It is declared last so that it is
// destroyed first, while the rays still exist. The chassis belongs to the rigid body; its address
// also tells which body this was built for.
struct CarController::Vehicle {
  btRigidBody* chassis = nullptr;
  std::unique_ptr<GroundRays> rays;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

CarController::CarController() = default;
// Defined here, where Vehicle is complete, because the unique_ptr to it cannot be destroyed from
// the header's forward declaration.
CarController::~CarController() = default;

void CarController::Describe(TypeBuilder<CarController>& t) {
  t.Field("Wheels", &CarController::Wheels);
  t.Field("WheelRadius", &CarController::WheelRadius);
  t.Field("SuspensionRest", &CarController::SuspensionRest);
  t.Field("SuspensionTravel", &CarController::SuspensionTravel);
  t.Field("SuspensionStiffness", &CarController::SuspensionStiffness);
  t.Field("SuspensionDamping", &CarController::SuspensionDamping);
  t.Field("SuspensionCompression", &CarController::SuspensionCompression);
  t.Field("Grip", &CarController::Grip);
  t.Field("RollInfluence", &CarController::RollInfluence);
  t.Field("EngineForce", &CarController::EngineForce);
  t.Field("BrakeForce", &CarController::BrakeForce);
  t.Field("RollingBrake", &CarController::RollingBrake);
  t.Field("MaxSteerAngle", &CarController::MaxSteerAngle);
  t.Field("SteerSpeed", &CarController::SteerSpeed);
  t.Field("SteerFalloffSpeed", &CarController::SteerFalloffSpeed);
  t.Field("MaxSpeed", &CarController::MaxSpeed);
  t.Field("GroundMask", &CarController::GroundMask);
}

// The values hold until the next call, so one call serves however many physics steps follow it.
void CarController::SetInput(float throttle, float steering, float brake) {
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  steering_ = std::clamp(steering, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
}

// Returns null while the chassis has no body in the physics world. The suspension, grip and wheel
// fields are copied into Bullet at the build, so changing them later does nothing until a rebuild,
// for example after disabling and enabling the car.
CarController::Vehicle* CarController::Ready() {
  RigidBody* body = GetComponent<RigidBody>();
  physics_detail::BodyProxy* proxy = body ? physics_detail::Access::Proxy(*body) : nullptr;
  btRigidBody* chassis = proxy ? proxy->body.get() : nullptr;
  if (!chassis || !proxy->inWorld) {
    vehicle_.reset();
    return nullptr;
  }
  if (vehicle_ && vehicle_->chassis == chassis) return vehicle_.get();

  // The suspension and tyres of every wheel; x right, y up, z forward.
  auto v = std::make_unique<Vehicle>();
  v->chassis = chassis;
  v->rays = std::make_unique<GroundRays>(gameObject(), GroundMask.value);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = SuspensionStiffness;
  tuning.m_suspensionDamping = SuspensionDamping;
  tuning.m_suspensionCompression = SuspensionCompression;
  tuning.m_frictionSlip = Grip;
  // Bullet takes the travel in centimetres: 0.3 becomes 30.
  tuning.m_maxSuspensionTravelCm = SuspensionTravel * 100;
  // Bullet caps each wheel's push at a fixed force whatever the car weighs; a heavy car dropped
  // onto its wheels would land on its chassis. The cap here holds 20 g on each wheel.
  tuning.m_maxSuspensionForce = 20 * 9.81f * (chassis->getInvMass() > 0 ? 1 / chassis->getInvMass() : 1);
  v->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, v->rays.get());
  v->vehicle->setCoordinateSystem(0, 1, 2);
  for (const CarWheel& w : Wheels) {
    // Directions are in the chassis' frame: the suspension points down, and up crossed with an
    // axle along -x gives +z, the forward axis.
    btWheelInfo& info = v->vehicle->addWheel(ToBt(w.Mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), SuspensionRest,
                                             WheelRadius, tuning, w.Steers);
    info.m_rollInfluence = RollInfluence;
  }
  // Bullet puts slow bodies to sleep and stops integrating them; a parked car would then ignore
  // the throttle.
  chassis->setActivationState(DISABLE_DEACTIVATION);
  vehicle_ = std::move(v);
  return vehicle_.get();
}

// A car that cannot drive says so once, when it first starts.
void CarController::Start() {
  if (!GetComponent<RigidBody>())
    Log::Warning("Car on " + gameObject().Path() + " has no RigidBody for its chassis; it does not drive");
  else if (Wheels.empty())
    Log::Warning("Car on " + gameObject().Path() + " has no wheels; it does not drive");
}

void CarController::OnEnable() {
  if (RigidBody* body = GetComponent<RigidBody>()) {
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
  }
  throttle_ = steering_ = brake_ = 0;
  // Set directly rather than turned at SteerSpeed, so the wheels start straight.
  steerAngle_ = 0;
}

// Until a step after the next enabling builds a new vehicle, no wheel counts as grounded and the
// wheel queries use their fallbacks.
void CarController::OnDisable() { vehicle_.reset(); }

// 1. The inputs to the wheels; 2. the vehicle's step (it pushes the chassis before the world's
// step integrates it).
void CarController::FixedUpdate() {
  Vehicle* v = Ready();
  if (!v) return;
  btRaycastVehicle& car = *v->vehicle;
  const float dt = world().clock().FixedDeltaTime();

  const float speed = ForwardSpeed();
  // At a step of 0.02 s and the default 120 degrees per second, the wheels turn at most 2.4
  // degrees per step, so straight to a full lock of 30 takes 13 steps.
  steerAngle_ = math::MoveTowards(steerAngle_, steering_ * SteerLock(speed), SteerSpeed * dt);
  int driven = 0;
  for (const CarWheel& w : Wheels) driven += w.Drives ? 1 : 0;
  // The product is positive only when the throttle pushes the way the car already moves. At 31 m/s
  // forward, full throttle is cut but reverse throttle still acts and slows the car.
  const bool overSpeed = std::abs(speed) >= MaxSpeed && throttle_ * speed > 0;
  // Half throttle with the default 2500 and two driven wheels gives 625 each. Testing the count
  // first avoids dividing by zero when no wheel drives.
  const float force = driven && !overSpeed ? throttle_ * EngineForce / static_cast<float>(driven) : 0.0f;
  const float idleBrake = throttle_ == 0 && brake_ == 0 ? RollingBrake : 0.0f;
  for (int i = 0; i < static_cast<int>(Wheels.size()); ++i) {
    const CarWheel& w = Wheels[i];
    car.applyEngineForce(w.Drives ? force : 0.0f, i);
    car.setSteeringValue(w.Steers ? steerAngle_ * kRadians : 0.0f, i);
    // The rolling brake reaches even wheels that do not brake, and is zero whenever the pedal is
    // pressed, so the two never add up.
    car.setBrake(w.Brakes ? brake_ * BrakeForce + idleBrake : idleBrake, i);
  }
  v->chassis->activate(true);
  car.updateVehicle(dt);
}

void CarController::LateUpdate() {
  for (int i = 0; i < static_cast<int>(Wheels.size()); ++i) {
    Vector3 position;
    Quaternion rotation;
    if (GameObject* mesh = Wheels[i].Mesh.Get(); mesh && WheelTransform(i, position, rotation))
      mesh->transform().SetPositionAndRotation(position, rotation);
  }
}

// With the defaults, 12 m/s gives 30 x 6 / 12 = 15 degrees. At exactly 6 m/s both branches give
// 30, so the lock does not jump; reversing narrows it in the same way.
float CarController::SteerLock(float speed) const {
  const float fast = std::abs(speed);
  if (SteerFalloffSpeed <= 0 || fast <= SteerFalloffSpeed) return MaxSteerAngle;
  return MaxSteerAngle * SteerFalloffSpeed / fast;
}

// The projection leaves out sideways sliding and falling, so neither narrows the steering nor
// trips the speed limit.
float CarController::ForwardSpeed() const {
  RigidBody* body = GetComponent<RigidBody>();
  return body ? glm::dot(body->Velocity(), transform().Forward()) : 0.0f;
}

// Counts the contacts found by the vehicle's last step, not by a fresh cast.
int CarController::WheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->vehicle->getNumWheels(); ++i)
    if (vehicle_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

// The wheel's place and turn under the chassis as it stands now. Bullet's wheel transform update
// also clears the wheel's ground contact, which only the vehicle's next step should set again.
bool CarController::WheelTransform(int wheel, Vector3& position, Quaternion& rotation) const {
  if (!vehicle_ || wheel < 0 || wheel >= vehicle_->vehicle->getNumWheels()) return false;
  btWheelInfo& info = vehicle_->vehicle->getWheelInfo(wheel);
  const bool inContact = info.m_raycastInfo.m_isInContact;
  // False makes Bullet use the body's own transform instead of the interpolated one from its
  // motion state.
  vehicle_->vehicle->updateWheelTransform(wheel, false);
  info.m_raycastInfo.m_isInContact = inContact;
  position = FromBt(info.m_worldTransform.getOrigin());
  rotation = FromBt(info.m_worldTransform.getRotation());
  return true;
}

Vector3 CarController::WheelPosition(int wheel) const {
  Vector3 position;
  Quaternion rotation;
  if (WheelTransform(wheel, position, rotation)) return position;
  // Without a vehicle, a listed wheel is placed at its mount, above where its suspension would
  // hold it; an index outside the list gives the chassis' position.
  return wheel >= 0 && wheel < static_cast<int>(Wheels.size()) ? transform().TransformPoint(Wheels[wheel].Mount)
                                                               : transform().Position();
}

Quaternion CarController::WheelRotation(int wheel) const {
  Vector3 position;
  Quaternion rotation;
  // The fallback is the chassis' rotation, without steering or spin.
  return WheelTransform(wheel, position, rotation) ? rotation : transform().Rotation();
}

}  // namespace engine
