// Ease curves at their ends, middles and quarters, against values worked out by hand from
// the curve formulas (Back: overshoot s = 1.70158, s * 1.525 for InOut).
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {
// Feeds EaseValue fixed progress values and compares what comes back, with no scene and no tween
// involved. The end checks run over this list, while the shape and mirror checks keep tables of
// their own, so a curve missing here loses just its end and clamp checks.
constexpr Ease kAll[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InBack,  Ease::OutBack,   Ease::InOutBack};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAll) {
    EXPECT_FLOAT_EQ(EaseValue(e, 0), 0) << int(e);
    EXPECT_FLOAT_EQ(EaseValue(e, 1), 1) << int(e);
    // Without clamping, progress -0.5 on a quadratic curve would give 0.25 and not 0.
    EXPECT_FLOAT_EQ(EaseValue(e, -0.5f), 0) << "progress before the start holds the start";
    EXPECT_FLOAT_EQ(EaseValue(e, 1.5f), 1) << "progress past the end holds the end";
  }
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
  struct Case {
    Ease ease;
    float t;
    float value;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},        {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},       {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::InCubic, 0.25f, 0.015625f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::OutCubic, 0.25f, 0.578125f},
      {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InBack, 0.25f, -0.0641365f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.75f, 1.0641365f},
      {Ease::InOutBack, 0.5f, 0.5f},     {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  // The tolerance is absolute because the Back values are rounded to seven decimals. InBack at 0.5
  // is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-6f) << int(c.ease) << " at " << c.t;
}

TEST(EaseTest, InAndOutCurvesMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic}, {Ease::InBack, Ease::OutBack}};
  // Steps of 1/16 are exact in binary, so t reaches 1 without drift and both ends are compared.
  // For example, OutQuad(0.25) = 1 - InQuad(0.75) = 1 - 0.5625 = 0.4375.
  for (auto [in, out] : pairs)
    for (float t = 0; t <= 1.0f; t += 0.0625f) EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), 1e-6f);
}
}  // namespace
