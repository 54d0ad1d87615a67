// The game's own sine, cosine and arc tangent: each result is the exact value rounded to the
// nearest float (as the double-precision library value rounded to float gives it), so every
// build that passes these draws the same bits; and the C library's answers at the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Trig.h"

namespace {
float Nearest(double exact) { return float(exact); }

bool SameBits(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Angles as the game makes them (headings, outline steps, a few turns either way), the
// corners of the quarter turns where the reduction switches, tiny and large ones.
std::vector<float> Angles() {
  std::vector<float> out;
  Random::InitState(7);
  for (int i = 0; i < 200000; ++i) out.push_back(Random::Range(-40.0f, 40.0f));
  for (int k = -64; k <= 64; ++k)
    for (float d : {-1e-6f, 0.0f, 1e-6f}) out.push_back(float(k * 0.7853981633974483) + d);
  for (float x = 1e-30f; x < 1; x *= 1.37f) out.push_back(x), out.push_back(-x);
  for (float x = 50; x <= 1e6f; x *= 1.01f) out.push_back(x), out.push_back(-x);
  return out;
}

TEST(TrigTest, SineAndCosineAreTheNearestFloat) {
  int wrong = 0;
  for (float x : Angles()) {
    if (!SameBits(Trig::Sin(x), Nearest(std::sin(double(x)))) && ++wrong < 5)
      ADD_FAILURE() << "sin " << std::hexfloat << x << ": " << Trig::Sin(x) << " not " << Nearest(std::sin(double(x)));
    if (!SameBits(Trig::Cos(x), Nearest(std::cos(double(x)))) && ++wrong < 5)
      ADD_FAILURE() << "cos " << std::hexfloat << x << ": " << Trig::Cos(x) << " not " << Nearest(std::cos(double(x)));
  }
  EXPECT_EQ(wrong, 0);
}

TEST(TrigTest, ArcTangentIsTheNearestFloatInEveryQuarter) {
  int wrong = 0;
  Random::InitState(11);
  for (int i = 0; i < 200000; ++i) {
    // Coordinates from far apart scales as well as alike, so ratios span tiny to huge.
    const float y = Random::Range(-1.0f, 1.0f) * std::pow(10.0f, float(Random::Range(-3, 4)));
    const float x = Random::Range(-1.0f, 1.0f) * std::pow(10.0f, float(Random::Range(-3, 4)));
    const float want = Nearest(std::atan2(double(y), double(x)));
    if (!SameBits(Trig::Atan2(y, x), want) && ++wrong < 5)
      ADD_FAILURE() << "atan2 " << std::hexfloat << y << ", " << x << ": " << Trig::Atan2(y, x) << " not " << want;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(TrigTest, EdgesAnswerAsTheCLibrary) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case { float y, x; };
  const Case cases[] = {{0.0f, 0.0f},  {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {1, 0.0f},    {1, -0.0f},
                        {-1, 0.0f},    {0.0f, -1},    {-0.0f, -1},   {0.0f, 1},      {inf, inf},   {inf, -inf},
                        {-inf, inf},   {-inf, -inf},  {inf, 1},      {1, inf},       {1, -inf},    {-1, -inf},
                        {nan, 1},      {1, nan},      {1e-45f, 1e38f}, {1e38f, 1e-45f}, {-1, -1},  {1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
    EXPECT_TRUE(SameBits(Trig::Atan2(c.y, c.x), Nearest(std::atan2(double(c.y), double(c.x)))));
  }
  for (float x : {inf, -inf, nan}) {
    EXPECT_TRUE(std::isnan(Trig::Sin(x)));
    EXPECT_TRUE(std::isnan(Trig::Cos(x)));
  }
  EXPECT_TRUE(SameBits(Trig::Sin(-0.0f), -0.0f));
  EXPECT_EQ(Trig::Cos(0.0f), 1.0f);
}
}  // namespace
