// Single tweens in a stepped scene: values at known times, eases, delays, loops, completion,
// kill, destroyed targets and time scale.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/storage/LogCapture.h"
#include "platform/tween/TweenFixture.h"

namespace {
// Starts one or more tweens through the Tweens functions, advances the scene by whole frames and
// reads the target back. A tween takes its start value from the target when it begins to play, and
// the first frame after its creation already moves it unless it was made inside a frame. Handles
// serve to kill a tween or ask whether it is still active, and must stay usable after it has
// ended. Setters often capture locals by reference, so those tweens have to be over or killed
// before the locals go.
class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MovesToTheTargetAtTheRightTimesAndCompletesOnce) {
  GameObject* car = scene.CreateObject("car");
  car->transform().localPosition = Vec3(0, 0, -15);
  int completed = 0;
  Tweens::Move(car->transform(), Vec3(4, 8, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // From -15 to 0 in four frames is 3.75 a frame. The two extra zeros check that the target holds
  // its end value.
  const float expectedZ[] = {-11.25f, -7.5f, -3.75f, 0, 0, 0};
  for (float z : expectedZ) {
    Frames(1);
    EXPECT_FLOAT_EQ(car->transform().position().z, z) << "at " << Time::time;
  }
  EXPECT_EQ(car->transform().position(), Vec3(4, 8, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, TheEaseShapesTheWay) {
  struct Case {
    Ease ease;
    float atHalf;  // value of a 0 -> 10 tween half way
  } cases[] = {{Ease::Linear, 5}, {Ease::InQuad, 2.5f}, {Ease::OutQuad, 7.5f}, {Ease::InCubic, 1.25f},
               {Ease::OutBack, 10.876975f}, {Ease::InBack, -0.876975f}};
  for (const Case& c : cases) {
    float value = 0;
    // The lambdas refer to `value`, which lives for one pass of the loop. The four frames below
    // finish the 1 s tween before it goes.
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10, 1).SetEase(c.ease);
    Frames(2);
    // An end value of 10 scales the curve: InQuad gives 0.25 * 10 = 2.5, and the Back curves leave
    // the range from 0 to 10.
    EXPECT_NEAR(value, c.atHalf, 1e-5f) << int(c.ease);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 10) << int(c.ease);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float value = 0;
  Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1);
  Frames(2);
  // A linear default would give 0.5 here.
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartsFromWhereTheTargetIsWhenItsDelayEnds) {
  GameObject* label = scene.CreateObject("label");
  Tweens::Scale(label->transform(), 3, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(1);
  label->transform().localScale = Vec3(2);  // moved by the game during the delay
  Frames(1);
  EXPECT_EQ(label->transform().localScale, Vec3(2)) << "nothing moves during the delay";
  // Half of the 0.5 s tween, from 2 to 3. A start value read at creation, when the scale was still
  // 1, would give 2 here.
  Frames(1);
  EXPECT_EQ(label->transform().localScale, Vec3(2.5f));
  Frames(1);
  EXPECT_EQ(label->transform().localScale, Vec3(3));
}

// Makes a tween from its Update in frame 1, as game code does.
class Starter : public Component {
public:
  float value = 0;
  void Update() override {
    // Update runs in each frame, so without the frame check a new tween would start every time.
    // Any test that adds this component therefore gets one extra tween on `value`, linked to the
    // component.
    if (Time::frameCount == 1) Tweens::Float(value, 1, 1, *this).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromTheNextFrame) {
  auto* starter = scene.CreateObject("starter")->AddComponent<Starter>();
  // Update runs in this frame and makes the tween, which must not also consume the frame's 0.25 s.
  Frames(1);
  EXPECT_EQ(starter->value, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(starter->value, 0.25f);
  Frames(3);
  EXPECT_FLOAT_EQ(starter->value, 1);
}

TEST_F(TweenTest, LoopsRestartOrTurnBack) {
  struct Case {
    int loops;
    LoopType type;
    float values[6];  // after each 0.25 s frame of a 0 -> 1 tween of 0.5 s
    bool completes;
  } cases[] = {
      {2, LoopType::Restart, {0.5f, 0, 0.5f, 1, 1, 1}, true},
      {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0, 0}, true},
      {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, true},
      {-1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
  };
  for (const Case& c : cases) {
    float value = 0;
    int completed = 0;
    TweenHandle h = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completed; });
    // A frame that lands on a loop boundary shows the next loop's first value: Restart goes to 0
    // at 0.5 s, while Yoyo stays at 1 because its way back begins there.
    for (float expected : c.values) {
      Frames(1);
      EXPECT_FLOAT_EQ(value, expected) << c.loops << " loops, at " << Time::time;
    }
    // The longest finite case ends at 1.5 s, with the last table value, so these two seconds would
    // expose a second completion call or a tween that fails to stop.
    Frames(8);
    EXPECT_EQ(completed, c.completes ? 1 : 0) << c.loops;
    EXPECT_EQ(h.IsActive(), !c.completes) << c.loops;
    // Needed for the endless case: its lambdas refer to locals of this pass and would be called in
    // the next one. For the finished tweens it does nothing.
    h.Kill();
  }
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  int completedA = 0, completedB = 0;
  TweenHandle ha = Tweens::LocalMove(a->transform(), Vec3(10, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
  TweenHandle hb = Tweens::LocalMove(b->transform(), Vec3(10, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++completedB; });
  // A quarter of the way to 10, so both stand at 2.5 when they are killed.
  Frames(1);
  ha.Kill();
  hb.Kill(true);
  EXPECT_FLOAT_EQ(a->transform().localPosition.x, 2.5f);
  EXPECT_FLOAT_EQ(b->transform().localPosition.x, 10);
  EXPECT_EQ(completedB, 1);
  EXPECT_FALSE(ha.IsActive());
  Frames(8);
  hb.Kill(true);  // a stale handle does nothing
  EXPECT_FLOAT_EQ(a->transform().localPosition.x, 2.5f);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(completedB, 1);
  EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, KillWithCompleteEndsAnEndlessTweenAtTheEndOfItsLoop) {
  float value = 0;
  int completed = 0;
  TweenHandle h = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1)
                      .SetLoops(-1, LoopType::Restart)
                      .OnComplete([&] { ++completed; });
  // 1.25 s, a quarter into the second loop. An endless tween has no last loop, so completing goes
  // to the end of the current one and makes the completion call it would not reach by playing.
  Frames(5);
  h.Kill(true);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensWithoutTheirCalls) {
  GameObject* zone = scene.CreateObject("zone");
  GameObject* child = scene.CreateObject("shadow", &zone->transform());
  auto* starter = scene.CreateObject("label")->AddComponent<Starter>();
  int calls = 0;
  Tweens::MoveZ(zone->transform(), 1, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  Tweens::Scale(child->transform(), 0, 1).OnComplete([&] { ++calls; });
  // The second tween on this value: Starter makes its own in frame 1. Both depend on the
  // component, and the count of active tweens at the end covers both.
  TweenHandle member = Tweens::Float(starter->value, 5, 1, *starter).OnComplete([&] { ++calls; });
  float free = 0;
  // The getter and setter know no scene object, so SetLink alone ties this tween's life to the
  // child.
  Tweens::Float([&] { return free; }, [&](float v) { free = v; }, 1, 1).SetLink(*child).OnComplete([&] { ++calls; });
  Frames(1);
  // Clears the update call made in the first frame, so the next count covers just the frame after
  // Destroy.
  calls = 0;
  scene.Destroy(zone);  // takes the child with it, at the end of this frame
  scene.Destroy(starter);
  Frames(1);  // the tweens still see their objects in the frame of the Destroy call
  EXPECT_EQ(calls, 1) << "only the update of the frame in which Destroy was called";
  calls = 0;
  Frames(8);
  EXPECT_EQ(calls, 0);
  // Stopped after two of its four frames. Without the link it would have reached 1 during the
  // eight frames above.
  EXPECT_LT(free, 1) << "linked to the destroyed child";
  EXPECT_FALSE(member.IsActive());
  member.Kill(true);  // must not write into the destroyed component
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  float scaled = 0, unscaled = 0;
  Tweens::Float([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
  Tweens::Float([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale();
  Frames(1);
  Time::timeScale = 0;
  // Unscaled time goes on: 0.25 + 2 * 0.25 = 0.75, while the scaled tween gains nothing.
  Frames(2);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
  Time::timeScale = 0.5f;
  // Scaled: 0.25 + 2 * 0.125 = 0.5. Unscaled time passes 1 s here and the value stops at the end.
  Frames(2);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, CallsMayMakeAndKillTweensWhileTweensPlay) {
  float a = 0, b = 0, c = 0;
  // Declared before the first tween so that its callback can capture it by reference. It is
  // assigned below, before any frame runs the callback.
  TweenHandle hc;
  Tweens::Float([&] { return a; }, [&](float v) { a = v; }, 1, 0.25f).OnComplete([&] {
    hc.Kill();  // a tween later in this step
    Tweens::Float([&] { return b; }, [&](float v) { b = v; }, 1, 0.5f).SetEase(Ease::Linear);
  });
  // Made after the tween of a, so its turn in the step comes later. The kill must take effect
  // within the step that is under way, and the new tween for b must not disturb it.
  hc = Tweens::Float([&] { return c; }, [&](float v) { c = v; }, 1, 1).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "made in this frame: plays from the next";
  EXPECT_EQ(c, 0) << "killed before its turn in this step";
  Frames(1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(c, 0);
}

TEST_F(TweenTest, RotateZTurnsTheStatedWayAndBack) {
  GameObject* gear = scene.CreateObject("gear");
  // A half turn is equally long both ways and ends in the same pose, so the direction shows only
  // on the way, at -90.
  Tweens::RotateZ(gear->transform(), -180, 0.5f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(gear->transform().eulerZ(), -90, 1e-3f) << "clockwise to -180, not the other way";
  Frames(1);
  Tweens::RotateZ(gear->transform(), 0, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(gear->transform().eulerZ(), 0, 1e-3f);
}

TEST_F(TweenTest, ColourVectorAndRotationTweensMeetHalfWay) {
  GameObject* owner = scene.CreateObject("renderer");
  Color color = Color::White();
  Vec2 anchor(0, -450);
  Tweens::Color([&] { return color; }, [&](const Color& c) { color = c; }, Color{0, 0.5f, 1, 0}, 1, owner)
      .SetEase(Ease::Linear);
  Tweens::Vector2([&] { return anchor; }, [&](const Vec2& v) { anchor = v; }, Vec2(0, 0), 1, owner).SetEase(Ease::Linear);
  Tweens::Rotate(owner->transform(), RotationZ(90), 1).SetEase(Ease::Linear);
  // Half of one second. Each colour channel goes half way by itself: red 1 to 0 gives 0.5, green 1
  // to 0.5 gives 0.75, blue stays at 1 and alpha ends at 0.5.
  Frames(2);
  EXPECT_EQ(color, (Color{0.5f, 0.75f, 1, 0.5f}));
  EXPECT_NEAR(owner->transform().eulerZ(), 45, 1e-3f);
  EXPECT_EQ(anchor, Vec2(0, -225));
}

TEST_F(TweenTest, WithoutAScenePlaysNothingAndSaysSo) {
  LogCapture log;
  {
    Scene other;  // becomes current, then goes: no scene is current
  }
  // The fixture's own scene still exists but does not become current again when the other one
  // goes.
  ASSERT_EQ(Scene::Current(), nullptr);
  float value = 0;
  TweenHandle h = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1);
  EXPECT_FALSE(h.IsActive());
  // An inactive handle must accept the whole chain. Even a completing kill writes no value, and
  // the single log entry comes from the attempt to make the tween.
  h.SetEase(Ease::Linear).Kill(true);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(log.Count("TWEEN"), 1);
}
}  // namespace
