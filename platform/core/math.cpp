/*
 * Smooths, steps, measures and builds vectors and rotations on top of glm. The builders that take
 * directions pass them through Normalized, which gives zero for a near-zero vector, and fall back
 * to identity when they see that zero. Cosines and sines are held within range before acos or
 * asin, since rounding just past 1 would give NaN. Angles go in and out in degrees and are radians
 * only inside.
 */
#include "platform/core/math.h"

namespace engine::math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e to the power -x without calling exp; at x = 1 it gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by shortening the gap: maxSpeed 10 and smoothTime 0.5 let the spring see at most
  // 5 units.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  return out;
}

Vector3 Normalized(Vector3 v) {
  float len = glm::length(v);
  return len > kEpsilon ? v / len : Vector3(0);
}

// Turns the direction along the arc and blends the length separately: (2,0,0) to (0,4,0) at t =
// 0.5 gives length 3 at 45 degrees. Opposite vectors have no single arc, so the direction stays
// that of a.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  Vector3 rel = nb - na * dot;
  float rl = glm::length(rel);
  Vector3 dir = rl < kEpsilon ? na : na * std::cos(theta) + (rel / rl) * std::sin(theta);
  return dir * LerpUnclamped(la, lb, t);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  Vector3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  float sq = glm::dot(normal, normal);
  if (sq < kEpsilon * kEpsilon) return v;
  // Dividing by the squared length lets normal have any length above kEpsilon.
  return v - normal * (glm::dot(v, normal) / sq);
}

float Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return a * sign;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = Normalized(axis);
  if (n == Vector3(0)) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Euler(Vector3 d) {
  Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Right());
  Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Up());
  Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Forward());
  return qy * qx * qz;  // Z first, then X, then Y
}

static float Wrap360(float deg) {
  float r = Repeat(deg, 360.0f);
  // A tiny negative angle such as -0.00001 rounds up to 360 in Repeat; it must read as 0.
  return r >= 360.0f - 1e-4f ? 0.0f : r;
}

Vector3 EulerAngles(Quaternion q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // R = Ry * Rx * Rz; m[col][row].
  float r12 = m[2][1];
  float x = std::asin(Clamp(-r12, -1.0f, 1.0f));
  float y, z;
  // Beyond about 89.7 degrees of pitch, cos x nears zero and both atan2 pairs below lose their
  // meaning.
  if (std::fabs(r12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold Z into Y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3(0)) return Identity();
  Vector3 r = glm::cross(up, f);
  if (SqrMagnitude(r) < 1e-12f) {
    // Forward parallel to up: any right-angle will do, as long as it is stable.
    r = glm::cross(std::fabs(f.y) < 0.99f ? Up() : Forward(), f);
  }
  r = Normalized(r);
  // Recomputed from f and r, because the given up need not be perpendicular to forward.
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (a == Vector3(0) || b == Vector3(0)) return Identity();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return Identity();
  if (d < -0.999999f) {
    // A half turn needs an axis perpendicular to a; the cross with Right vanishes when a lies
    // along X, hence Up.
    Vector3 axis = glm::cross(Right(), a);
    if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Up(), a);
    return glm::angleAxis(kPi, Normalized(axis));
  }
  return glm::rotation(a, b);
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; the flip blends the shorter way round.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                   a.z + (b.z - a.z) * t));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot is the cosine of half the angle, hence the doubling. Differences under about 0.16
  // degrees read as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Rotations 90 degrees apart with maxDegrees 30 give a fraction of 1/3.
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Quaternion Inverse(Quaternion q) { return glm::inverse(q); }

bool Approximately(Quaternion a, Quaternion b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace engine::math
