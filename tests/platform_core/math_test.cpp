/*
 * Pins down the conventions of the math helpers, which take angles in degrees, and the
 * repeatability of the random source. Rotations are compared by what they do to a vector or as
 * quaternions, with a tolerance. Scalar checks cover clamping, wrapping and damping.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/random.h"

using namespace engine;

namespace {

TEST(Math, EulerAnglesFollowTheGameConventions) {
  struct Row {
    const char* name;
    Vector3 euler;
    Vector3 forward;
  };
  const Row rows[] = {
      {"identity looks along +Z", {0, 0, 0}, {0, 0, 1}},
      {"yaw 90 turns to the right", {0, 90, 0}, {1, 0, 0}},
      {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}},
      {"roll keeps forward", {0, 0, 45}, {0, 0, 1}},
  };
  for (const auto& row : rows) {
    // Turning the forward axis by the quaternion tests the visible effect, whatever signs its
    // components have.
    Vector3 f = math::Euler(row.euler) * math::Forward();
    EXPECT_TRUE(math::Approximately(f, row.forward)) << row.name;
  }
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 15}, {45, 135, 300}};
  for (Vector3 e : cases) {
    Quaternion q = math::Euler(e);
    // Compares rotations and not angles, because different triples can mean the same turn, as 350
    // and -10 degrees do.
    Quaternion back = math::Euler(math::EulerAngles(q));
    EXPECT_TRUE(math::Approximately(q, back)) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Math, LookRotationPointsForwardAlongTheGivenDirection) {
  Quaternion q = math::LookRotation({1, 0, 1});
  // The direction given has length √2, so the expected forward is its normalized form.
  EXPECT_TRUE(math::Approximately(q * math::Forward(), math::Normalized(Vector3(1, 0, 1))));
  EXPECT_TRUE(math::Approximately(q * math::Up(), math::Up()));
}

TEST(Math, InterpolationClampsItsFraction) {
  EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_TRUE(math::Approximately(math::Lerp(Vector3(0), Vector3(2), 1.5f), Vector3(2)));
  Quaternion a = math::Identity(), b = math::Euler(0, 90, 0);
  EXPECT_TRUE(math::Approximately(math::Slerp(a, b, 3.0f), b));
  EXPECT_NEAR(math::Angle(a, math::Slerp(a, b, 0.5f)), 45.0f, 1e-3);
  EXPECT_FLOAT_EQ(math::Repeat(370.0f, 360.0f), 10.0f);
  // Wraps upwards into the range, -10 + 360 = 350, where std::fmod would give -10.
  EXPECT_FLOAT_EQ(math::Repeat(-10.0f, 360.0f), 350.0f);
  EXPECT_FLOAT_EQ(math::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
}

TEST(Math, DampedValuesConvergeWithoutOvershoot) {
  float v = 0, vel = 0;
  float last = v;
  for (int i = 0; i < 200; ++i) {
    // vel carries the speed from one call to the next and must persist across the loop. The 200
    // steps of 0.02 make 4 seconds, 40 times the smoothing time.
    v = math::SmoothDamp(v, 1.0f, vel, 0.1f, 0.02f);
    EXPECT_LE(v, 1.0f);
    EXPECT_GE(v, last);
    last = v;
  }
  EXPECT_NEAR(v, 1.0f, 1e-4);
}

TEST(Random, ASeedRepeatsTheSequence) {
  Random::Seed(42);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0.0f, 10.0f));
  // Drawn after the five floats, and so compared after five floats below: the sequence depends on
  // the order of the draws.
  int n = Random::Range(3, 7);
  Random::Seed(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0.0f, 10.0f), first[i]);
  EXPECT_EQ(Random::Range(3, 7), n);
  for (int i = 0; i < 1000; ++i) {
    int k = Random::Range(3, 7);
    EXPECT_GE(k, 3);
    // The upper bound of an integer range is excluded, so 3 to 6 can come out; the empty range (5,
    // 5) gives its lower bound.
    EXPECT_LT(k, 7);
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
