// Sequences: timing of appended, joined, inserted parts, gaps and calls; start values taken
// from the part before; calls once; loops; kill; destroyed parts.
#include <string>
#include <vector>

#include "platform/storage/LogCapture.h"
#include "platform/tween/TweenFixture.h"

namespace {
// Builds timelines from small linear tweens, steps the scene and compares both the animated values
// and the order of the recorded callbacks. The tests make their tweens first and then add them to
// a sequence, which drives them from that moment on its own clock. Completions, plain callbacks
// and the sequence's own end write to one shared list, so that list shows their relative order.
// Values are read just after a frame, when the sequence has already written them.
class SequenceTest : public TweenFixture {
protected:
  // A linear 0 -> 1 tween of `value` over `seconds`, recording its completion in `log`.
  TweenHandle Part(float& value, float seconds, const char* name) {
    // The getter supplies the start value and 1 is the end, so a part that begins with its
    // variable elsewhere would not run from 0. The lambdas hold `value` by reference and `name` as
    // a bare pointer: the variable must outlive the tween, and the name should be a literal.
    return Tweens::Float([&value] { return value; }, [&value](float v) { value = v; }, 1, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([this, name] { calls.push_back(name); });
  }
  std::vector<std::string> calls;
};

TEST_F(SequenceTest, PartsPlayOnTheirPlaceOfTheTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = Tweens::Sequence();
  s.Append(Part(a, 1, "a"))                          // 0.0 - 1.0
      .Join(Part(b, 0.5f, "b"))                      // 0.0 - 0.5
      .AppendInterval(0.5f)                          // 1.0 - 1.5
      .AppendCallback([this] { calls.push_back("call"); })  // 1.5
      .Append(Part(c, 1, "c"))                       // 1.5 - 2.5
      .Insert(0.75f, Part(d, 0.5f, "d"));            // 0.75 - 1.25
  s.OnComplete([this] { calls.push_back("sequence"); });
  // The end of c sets the length: 1 + 0.5 + 1. The joined b and the inserted d finish earlier and
  // add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  struct Moment {
    float a, b, c, d;
    std::vector<std::string> calls;
  } moments[] = {
      {0.25f, 0.5f, 0, 0, {}},                              // 0.25 s
      {0.5f, 1, 0, 0, {"b"}},                               // 0.5
      {0.75f, 1, 0, 0, {"b"}},                              // 0.75: d starts
      {1, 1, 0, 0.5f, {"b", "a"}},                          // 1.0
      {1, 1, 0, 1, {"b", "a", "d"}},                        // 1.25
      {1, 1, 0, 1, {"b", "a", "d", "call"}},                // 1.5: c starts
      {1, 1, 0.25f, 1, {"b", "a", "d", "call"}},            // 1.75
      {1, 1, 0.5f, 1, {"b", "a", "d", "call"}},             // 2.0
      {1, 1, 0.75f, 1, {"b", "a", "d", "call"}},            // 2.25
      {1, 1, 1, 1, {"b", "a", "d", "call", "c", "sequence"}},  // 2.5
  };
  // One row per 0.25 s frame. The expected call lists are cumulative, so a call that comes early,
  // late or twice fails at the row where it happens.
  for (const Moment& m : moments) {
    Frames(1);
    EXPECT_FLOAT_EQ(a, m.a) << "at " << Time::time;
    EXPECT_FLOAT_EQ(b, m.b) << "at " << Time::time;
    EXPECT_FLOAT_EQ(c, m.c) << "at " << Time::time;
    EXPECT_FLOAT_EQ(d, m.d) << "at " << Time::time;
    EXPECT_EQ(calls, m.calls) << "at " << Time::time;
  }
  // Runs a second past the end, where a finished sequence that was still being stepped would
  // repeat its calls.
  Frames(4);
  EXPECT_EQ(calls.size(), 6u) << "every call once";
  EXPECT_EQ(Active(), 0);
}

TEST_F(SequenceTest, EachPartStartsWhereThePartBeforeLeftTheTarget) {
  // The player's entrance: down to the ground, then squash and stretch back to size.
  GameObject* car = scene.CreateObject("car");
  Transform& t = car->transform();
  t.localPosition = Vec3(0, 0, -15);
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::MoveZ(t, 0, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(t, Vec3(1.2f, 1.2f, 0.5f), 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(t, Vec3(0.8f, 0.8f, 2), 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(t, Vec3(1), 0.25f).SetEase(Ease::Linear));
  // Half of the 0.5 s move: -15 becomes -7.5.
  Frames(1);
  EXPECT_FLOAT_EQ(t.position().z, -7.5f);
  Frames(2);
  EXPECT_EQ(t.localScale, Vec3(1.2f, 1.2f, 0.5f));
  // One second in, halfway through the third part. Had that part read its start when it was made,
  // at scale 1, x would be 0.9 here and z 1.5.
  Frames(1);
  EXPECT_NEAR(t.localScale.x, 1.0f, 1e-6f) << "half way from 1.2 to 0.8";
  EXPECT_NEAR(t.localScale.z, 1.25f, 1e-6f);
  // The last 0.5 s: the rest of the stretch, then the return to size, ending exactly at 1.5 s.
  Frames(2);
  EXPECT_EQ(t.localScale, Vec3(1));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneLongFrameMakesEveryCallOnceInTimelineOrder) {
  float a = 0, b = 0;
  Sequence s = Tweens::Sequence();
  s.AppendCallback([this] { calls.push_back("start"); })
      .Append(Part(a, 1, "a"))
      .AppendCallback([this] { calls.push_back("middle"); })
      .Append(Part(b, 1, "b"))
      .InsertCallback(0.5f, [this] { calls.push_back("half"); });
  s.OnComplete([this] { calls.push_back("sequence"); });
  // A single 10 s step covers the whole 2 s timeline, so the calls have to be ordered by their
  // place on it and not by frame.
  Frames(1, 10);
  // "half" was added last but stands at 0.5 s, inside a. At 1.0 s, where two calls meet, the
  // completion of a comes before the callback appended after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "half", "a", "middle", "b", "sequence"}));
  Frames(3);
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndRepeatTheirCalls) {
  float a = 0, b = 0;
  int ticks = 0, completed = 0;
  Sequence s = Tweens::Sequence();
  // The callback sits at 1.0 s, the very end of the loop, so it must still run when the timeline
  // wraps to the next one.
  s.Append(Part(a, 0.5f, "a")).Append(Part(b, 0.5f, "b")).AppendCallback([&] { ++ticks; });
  s.SetLoops(2).OnComplete([&] { ++completed; });
  struct Moment {
    float a, b;
    int ticks;
  } moments[] = {
      {0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0},
      {0, 0, 1},     // 1.0: the first loop ends, every part back at its start
      {0.5f, 0, 1},  // b waits at its start until its turn comes again
      {1, 0, 1}, {1, 0.5f, 1}, {1, 1, 2},
  };
  // The frame that lands on 1.0 s shows the start of loop two, while the one that lands on 2.0 s
  // keeps the end values because no loop follows.
  for (const Moment& m : moments) {
    Frames(1);
    EXPECT_FLOAT_EQ(a, m.a) << "at " << Time::time;
    EXPECT_FLOAT_EQ(b, m.b) << "at " << Time::time;
    EXPECT_EQ(ticks, m.ticks) << "at " << Time::time;
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"})) << "the parts complete in every loop";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayThePartsBackwards) {
  float a = 0, b = 0;
  Sequence s = Tweens::Sequence();
  s.Append(Part(a, 0.5f, "a")).Append(Part(b, 0.5f, "b"));
  s.SetLoops(2, LoopType::Yoyo);
  // The second loop reads the timeline in reverse. At 1.25 s it stands at 0.75 s, so b is half way
  // back, and at 1.75 s it stands at 0.25 s, with b already at 0 and a at 0.5.
  const float as[] = {0.5f, 1, 1, 1, 1, 1, 0.5f, 0};
  const float bs[] = {0, 0, 0.5f, 1, 0.5f, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(a, as[i]) << "at " << Time::time;
    EXPECT_FLOAT_EQ(b, bs[i]) << "at " << Time::time;
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "no completion calls going back";
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillStopsEveryPartAndKillWithCompleteFinishesThem) {
  float a = 0, b = 0;
  Sequence s = Tweens::Sequence();
  s.Append(Part(a, 1, "a")).Append(Part(b, 1, "b")).AppendCallback([this] { calls.push_back("end"); });
  Frames(1);
  s.Kill();
  // Two more seconds would have been enough to finish both parts and reach the callback.
  Frames(8);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(b, 0);
  EXPECT_TRUE(calls.empty());

  float c = 0, d = 0;
  Sequence t = Tweens::Sequence();
  t.Append(Part(c, 1, "c")).Append(Part(d, 1, "d")).AppendCallback([this] { calls.push_back("end"); });
  t.OnComplete([this] { calls.push_back("sequence"); });
  Frames(1);
  // Killed at 0.25 s, before d has begun. Completing still takes d to its end and makes the
  // outstanding calls in timeline order, the sequence's own last.
  t.Kill(true);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "d", "end", "sequence"}));
}

TEST_F(SequenceTest, ADestroyedPartTargetKillsTheWholeSequenceSilently) {
  // The zone's death: fade and sink, then the zone destroys itself. If the zone goes first
  // (the scene unloads), the final call must not run on it.
  GameObject* zone = scene.CreateObject("zone");
  Color color = Color::White();
  int destroyCalls = 0;
  Sequence s = Tweens::Sequence();
  // The colour lambdas touch just a local variable, so the zone passed as the last argument is
  // what ties this part to the object.
  s.Append(Tweens::Color([&] { return color; }, [&](const Color& c) { color = c; }, Color::Black(), 0.5f, zone))
      .Join(Tweens::MoveZ(zone->transform(), 1, 1))
      .AppendCallback([&] { ++destroyCalls; });
  Frames(1);
  scene.Destroy(zone);
  // The callback was due at 1.0 s, well inside these two seconds, so a count of zero means that
  // the sequence was stopped and not merely unfinished.
  Frames(8);
  EXPECT_EQ(destroyCalls, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Active(), 0);
}

TEST_F(SequenceTest, PartsOnlyJoinBeforeTheSequenceStarts) {
  LogCapture log;
  float a = 0, b = 0, c = 0;
  // Left on its own for the first frame, so by the time it is offered to the sequence it is
  // already playing.
  TweenHandle playing = Part(a, 1, "a");
  Sequence s = Tweens::Sequence();
  s.Append(Part(b, 1, "b"));
  Frames(1);
  s.Append(Part(c, 1, "c"));   // started: refused
  s.Append(playing);            // a tween already playing on its own: refused
  Sequence inner = Tweens::Sequence();
  s.Join(inner);                // refused too (s has started)
  // One log entry for each refused call. The capture has to exist before the first of them.
  EXPECT_EQ(log.Count("TWEEN"), 3);
  // Exactly the 1 s that c needs, counted from its creation after the first frame. A refusal that
  // also killed the tween would leave c at 0.
  Frames(4);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1) << "a refused part still plays on its own";
}

TEST_F(SequenceTest, SequencesNest) {
  float a = 0, b = 0;
  Sequence inner = Tweens::Sequence();
  inner.Append(Part(a, 0.5f, "a")).AppendInterval(0.25f);
  Sequence outer = Tweens::Sequence();
  outer.AppendInterval(0.25f).Append(inner).Append(Part(b, 0.5f, "b"));
  // The inner sequence counts with its trailing gap: 0.25 + (0.5 + 0.25) + 0.5.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  // At 1.0 s the inner gap has just ended and b is about to start. If the gap were dropped, b
  // would have begun at 0.75 s and would read 0.5 here.
  Frames(2);
  EXPECT_EQ(b, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}
}  // namespace
