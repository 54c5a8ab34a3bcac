#pragma once
// Math conventions of the game, on glm: Y up, Z forward, X right (left-handed, as seen on screen).
// Euler angles are in degrees and applied about Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kEpsilon = 1e-5f;

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Back() { return {0, 0, -1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Down() { return {0, -1, 0}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Left() { return {-1, 0, 0}; }
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Critically damped smoothing towards target; velocity carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = INFINITY);

// Vectors.
inline float Magnitude(Vector3 v) { return glm::length(v); }
inline float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
inline float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
Vector3 Normalized(Vector3 v);  // zero for a (nearly) zero vector
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Slerp(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
float Angle(Vector3 from, Vector3 to);  // unsigned, degrees
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
// Equal within 1e-5 per unit of distance, as game code compares positions.
inline bool Approximately(Vector3 a, Vector3 b) { return SqrMagnitude(a - b) < 1e-10f; }

// Rotations.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
Vector3 EulerAngles(Quaternion q);  // each in [0, 360)
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion LookRotation(Vector3 forward, Vector3 up = Up());
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised linear
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float Angle(Quaternion a, Quaternion b);  // degrees
inline Vector3 Rotate(Quaternion q, Vector3 v) { return q * v; }
Quaternion Inverse(Quaternion q);
bool Approximately(Quaternion a, Quaternion b);

}  // namespace math
}  // namespace engine
