// Watching controls: every speed plays recorded frames in step with the time shown, pause
// plays none, a stall is spread out, and the keys move speed and camera within bounds.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "replay/ReplayControls.h"

namespace {
int FramesFor(ReplayControls& c, float shown, float frame, int shownFrames) {
  int played = 0;
  for (int i = 0; i < shownFrames; ++i) {
    c.AddShownTime(shown);
    while (c.PlayAnother(frame)) ++played;
  }
  return played;
}

TEST(ReplayControlsTest, SpeedsPlayFramesInStepWithTheTimeShown) {
  struct Case {
    int speedIndex;
    bool paused;
    float shown, frame;
    int shownFrames, played;
  } cases[] = {
      {0, false, 1 / 60.0f, 1 / 60.0f, 120, 60},   // 0.5x: one frame every other
      {1, false, 1 / 60.0f, 1 / 60.0f, 120, 120},  // 1x
      {2, false, 1 / 60.0f, 1 / 60.0f, 120, 240},  // 2x
      {3, false, 1 / 60.0f, 1 / 60.0f, 120, 480},  // 4x
      {3, false, 1 / 30.0f, 1 / 60.0f, 60, 480},   // a slower window plays the same
      {1, true, 1 / 60.0f, 1 / 60.0f, 120, 0},     // paused
      {1, false, 1 / 60.0f, 1 / 30.0f, 120, 60},   // long recorded frames
  };
  for (const Case& c : cases) {
    ReplayControls controls;
    controls.speedIndex = c.speedIndex;
    controls.paused = c.paused;
    EXPECT_NEAR(FramesFor(controls, c.shown, c.frame, c.shownFrames), c.played, 1) << c.speedIndex;
  }
}

TEST(ReplayControlsTest, AStallNeverBecomesABurst) {
  ReplayControls controls;
  controls.speedIndex = 3;
  EXPECT_EQ(FramesFor(controls, 5.0f, 1 / 60.0f, 1), ReplayControls::kMaxFramesPerShown);
}

TEST(ReplayControlsTest, KeysPauseChangeSpeedAndFollowWithinBounds) {
  Input::Reset();
  ReplayControls c;
  auto press = [&](Key k, int participants) {
    Input::SetKey(k, true);
    c.ReadKeys(participants);
    c.ReadKeys(participants);  // held: no second press
    Input::SetKey(k, false);
    c.ReadKeys(participants);
  };
  press(Key::Space, 3);
  EXPECT_TRUE(c.paused);
  EXPECT_EQ(c.Label(), "Replay 1\xC3\x97 \xC2\xB7 paused");
  press(Key::Space, 3);
  EXPECT_FALSE(c.paused);
  for (int i = 0; i < 5; ++i) press(Key::Up, 3);
  EXPECT_EQ(c.speed(), 4.0f);
  for (int i = 0; i < 5; ++i) press(Key::Down, 3);
  EXPECT_EQ(c.speed(), 0.5f);
  EXPECT_EQ(c.Label(), "Replay 0.5\xC3\x97");
  press(Key::Left, 3);
  EXPECT_EQ(c.follow, 2);
  press(Key::Right, 3);
  press(Key::Right, 3);
  EXPECT_EQ(c.follow, 1);
  Input::Reset();
}
}  // namespace
