#pragma once
// A drivable car on a raycast vehicle. The controller sits on the chassis object, next to its
// rigid body and collision volume. Each wheel is a ray from its mount point down to the ground:
// its suspension pushes the chassis up, its grip drives and steers it. Each physics step:
//   1. the drive, steering and brake asked for (SetInput) go to the wheels: engine force on the
//      driven wheels, the steering angle (turned towards at SteerSpeed, and the less the faster
//      the car goes: above SteerFalloffSpeed the lock narrows so that a full lock turns the car
//      about as fast at any speed) on the steered ones, the
//      brake on the braking ones, and a light rolling brake when nothing is pressed;
//   2. the vehicle steps: wheel rays, suspension, friction;
// and every frame each wheel's mesh takes its wheel's place and spin. A car that is activated
// (the player changing into it) starts at rest with nothing pressed, whatever it was doing when it was left.
// Throttle, steering and brake are -1..1, 0..1: throttle below 0 reverses, steering above 0
// turns right.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

struct CarWheel {
  ENGINE_RECORD(CarWheel)
 public:
  Vector3 Mount{0};        // where the suspension meets the chassis, in the chassis' frame
  bool Steers = false;
  bool Drives = false;
  bool Brakes = true;
  Ref<GameObject> Mesh;    // the wheel's visual object, optional

  static void Describe(TypeBuilder<CarWheel>& t) {
    t.Field("Mount", &CarWheel::Mount);
    t.Field("Steers", &CarWheel::Steers);
    t.Field("Drives", &CarWheel::Drives);
    t.Field("Brakes", &CarWheel::Brakes);
    t.Field("Mesh", &CarWheel::Mesh);
  }
};

class CarController final : public Behaviour {
  ENGINE_TYPE(CarController, Behaviour)
 public:
  std::vector<CarWheel> Wheels;
  float WheelRadius = 0.4f;
  float SuspensionRest = 0.5f;      // length of an unloaded suspension
  float SuspensionTravel = 0.3f;    // how far it may compress
  float SuspensionStiffness = 20;
  float SuspensionDamping = 2.3f;
  float SuspensionCompression = 4.4f;
  float Grip = 10;                  // tyre friction
  float RollInfluence = 0.1f;
  float EngineForce = 2500;         // at full throttle, shared by the driven wheels
  float BrakeForce = 60;            // at full brake, per braking wheel
  float RollingBrake = 2;           // per wheel, when nothing is pressed
  float MaxSteerAngle = 30;         // degrees
  float SteerSpeed = 120;           // degrees per second
  float SteerFalloffSpeed = 6;      // metres per second; above it the lock is MaxSteerAngle x this / speed (0: none)
  float MaxSpeed = 30;              // metres per second; no drive beyond it
  LayerMask GroundMask{0xFFFFFFFFu & ~(1u << 2)};

  CarController();
  ~CarController() override;

  void SetInput(float throttle, float steering, float brake);
  // Metres per second along the chassis' forward axis (negative when reversing).
  float ForwardSpeed() const;
  // Wheels whose ray reaches the ground.
  int WheelsOnGround() const;
  float SteeringAngle() const { return steerAngle_; }  // degrees, positive: right
  // The widest the wheels turn at `speed` metres per second.
  float SteerLock(float speed) const;
  // The wheel's centre and turn in the world, as its mesh shows it.
  Vector3 WheelPosition(int wheel) const;
  Quaternion WheelRotation(int wheel) const;

  static void Describe(TypeBuilder<CarController>& t);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Vehicle;
  // The vehicle on the chassis body as it is now; rebuilt when the body was.
  Vehicle* Ready();
  bool WheelTransform(int wheel, Vector3& position, Quaternion& rotation) const;

  std::unique_ptr<Vehicle> vehicle_;
  float throttle_ = 0, steering_ = 0, brake_ = 0;
  float steerAngle_ = 0;
};

}  // namespace engine
