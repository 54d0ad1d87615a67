// The scene's seconds since start-up come from the app's monotonic clock, not from the sum of
// frame times: time the app spends out of focus, or in a stalled frame, counts in full.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
class ClockTest : public ::testing::Test {
protected:
  void SetUp() override { clock.Install(); }
  void TearDown() override { ManualClock::Uninstall(); }
  ManualClock clock{100, 1'700'000'000'000};
};
}  // namespace

TEST_F(ClockTest, SceneReadsTheInstalledClockAtEveryStep) {
  Scene scene;
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 100) << "from the clock as soon as the scene exists";
  struct Case {
    double clockMoves;  // seconds the clock moves before the step
    float frame;        // the frame time the driver reports (capped)
  };
  // A frame stalled by 30 s (the app was away) still reports a capped 0.1 s frame.
  for (const Case& c : {Case{1.0 / 60, 1.0f / 60}, Case{30, 0.1f}, Case{0.5, 0.1f}}) {
    const double before = Time::unscaledTime;
    clock.Advance(c.clockMoves);
    scene.Step(c.frame);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, clock.seconds);
    EXPECT_NEAR(Time::unscaledTime - before, c.frame, 1e-6) << "frame time stays the frame's";
  }
}

TEST_F(ClockTest, DefaultClocksCountForwardAndTellTheDate) {
  ManualClock::Uninstall();
  const double a = Clock::MonotonicSeconds();
  const double b = Clock::MonotonicSeconds();
  EXPECT_GE(b, a);
  EXPECT_GT(Clock::WallMilliseconds(), int64_t(1'600'000'000'000)) << "a date after 2020";
  clock.Install();
  EXPECT_EQ(Clock::WallMilliseconds(), clock.wallMs);
  clock.Advance(2.5);
  EXPECT_EQ(Clock::WallMilliseconds(), int64_t(1'700'000'002'500));
  EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 102.5);
}
