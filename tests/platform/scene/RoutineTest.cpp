// Routines and delayed calls: when they resume, and that they stop with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace {
// Starts coroutines and named delayed calls on a bare component, steps the scene by fixed frame
// times and checks in which frame each one ran. Coroutines run up to their first wait inside
// StartCoroutine; after that, only Scene::Step moves them on. Both kinds of work belong to the
// component that started them and follow scaled game time where they wait for seconds.
struct Host : Component {};

constexpr float kDt = 0.1f;

// Notes the frame number before each of three waits, so the entries are the start frame and the
// frames in which the first two waits ended. The vector is held by reference and must outlive the
// routine.
Routine Ticker(std::vector<int>& frames, float wait) {
  for (int i = 0; i < 3; ++i) {
    frames.push_back(Time::frameCount);
    co_await Wait(wait);
  }
}

TEST(RoutineTest, WaitResumesOnceGameTimeHasPassed) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  std::vector<int> frames;
  host->StartCoroutine(Ticker(frames, 0.25f));
  EXPECT_EQ(frames, std::vector<int>{0}) << "runs at once up to its first wait";
  // Ten frames also cover the end of the third wait, which adds no entry.
  for (int i = 0; i < 10; ++i) scene.Step(kDt);
  // 0.25 s of 0.1-s frames is reached in frame 3 (t = 0.3), then again 0.25 later at t = 0.6.
  EXPECT_EQ(frames, (std::vector<int>{0, 3, 6}));
}

TEST(RoutineTest, NextFrameEndOfFrameAndWaitUntil) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  std::vector<std::string> log;
  bool flag = false;
  // State is passed as parameters, not captured: the lambda object dies at the end of this
  // statement, while the coroutine's frame keeps its parameters.
  host->StartCoroutine([](std::vector<std::string>& log, bool& flag) -> Routine {
    co_await NextFrame();
    log.push_back("next " + std::to_string(Time::frameCount));
    co_await EndOfFrame();
    log.push_back("eof " + std::to_string(Time::frameCount));
    // The condition is still false in frame 2 and is first found true in frame 3.
    co_await WaitUntil([&flag] { return flag; });
    log.push_back("until " + std::to_string(Time::frameCount));
  }(log, flag));
  scene.Step(kDt);
  scene.Step(kDt);
  flag = true;
  scene.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"next 1", "eof 1", "until 3"}));
}

TEST(RoutineTest, NestedRoutineRunsToItsEnd) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>& log) -> Routine {
    log.push_back("inner start");
    co_await NextFrame();
    log.push_back("inner end");
  };
  host->StartCoroutine([](std::vector<std::string>& log, auto inner) -> Routine {
    co_await inner(log);
    log.push_back("outer end");
  }(log, inner));
  // One step is enough: the inner routine starts as soon as it is awaited, and the outer one
  // resumes in the same frame in which the inner ends.
  scene.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST(RoutineTest, StopsByHandleWithOwnerAndOnDeactivation) {
  struct Case {
    const char* name;
    void (*stop)(Scene&, Host*, RoutineHandle);
  };
  const Case cases[] = {
      {"handle", [](Scene&, Host* h, RoutineHandle r) { h->StopCoroutine(r); }},
      {"destroy owner", [](Scene& s, Host* h, RoutineHandle) { s.Destroy(h->gameObject().IsAlive() ? &h->gameObject() : nullptr); }},
      {"deactivate object", [](Scene&, Host* h, RoutineHandle) { h->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    Scene scene;
    Host* host = scene.CreateObject("h")->AddComponent<Host>();
    std::vector<int> frames;
    // The wait is shorter than a frame, so the routine would resume in every step.
    RoutineHandle handle = host->StartCoroutine(Ticker(frames, 0.05f));
    scene.Step(kDt);
    c.stop(scene, host, handle);
    for (int i = 0; i < 5; ++i) scene.Step(kDt);
    // One entry from the start and one from the first step; a routine still running would have
    // added a third in frame 2.
    EXPECT_EQ(frames.size(), 2u) << c.name;
    EXPECT_EQ(scene.routines().Count(), 0u) << c.name;
  }
}

TEST(RoutineTest, RoutineMayStopItself) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  int after = 0;
  host->StartCoroutine([](Host* host, int& after) -> Routine {
    co_await NextFrame();
    // The routine is executing when it is stopped, so its frame has to survive this call. It runs
    // on to the next co_await and is not resumed from there.
    host->StopAllCoroutines();
    co_await NextFrame();
    ++after;
  }(host, after));
  for (int i = 0; i < 3; ++i) scene.Step(kDt);
  EXPECT_EQ(after, 0);
}

TEST(DelayedCallTest, InvokeAndCancelByName) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  std::vector<std::string> calls;
  auto at = [&](const char* name) { calls.push_back(name + ("@" + std::to_string(Time::frameCount))); };
  host->Invoke("StartAnim", 0.5f, [&] { at("StartAnim"); });
  host->Invoke("ReturnHome", 0.2f, [&] { at("ReturnHome"); });
  host->InvokeRepeating("Tick", 0.0f, 0.3f, [&] { at("Tick"); });
  EXPECT_TRUE(host->IsInvoking("ReturnHome"));
  host->CancelInvoke("ReturnHome");
  EXPECT_FALSE(host->IsInvoking("ReturnHome"));
  for (int i = 0; i < 6; ++i) scene.Step(0.125f);  // exact in binary: no rounding at the edges
  // Frames end at 0.125, 0.25, 0.375 and so on. Tick is due at 0, 0.3 and 0.6, counted from the
  // previous due time and not from the frame that ran it, hence frames 1, 3 and 5. StartAnim is
  // due exactly at 0.5, in frame 4.
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick@1", "Tick@3", "StartAnim@4", "Tick@5"}));
}

TEST(DelayedCallTest, DroppedWithTheirComponent) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  int n = 0;
  host->Invoke("Later", 0.3f, [&] { ++n; });
  scene.Destroy(&host->gameObject());
  // Half a second of frames, well past the 0.3 s at which the call was due.
  for (int i = 0; i < 5; ++i) scene.Step(kDt);
  EXPECT_EQ(n, 0);
}

TEST(DelayedCallTest, FrozenByTimeScaleZero) {
  Scene scene;
  Host* host = scene.CreateObject("h")->AddComponent<Host>();
  int n = 0;
  host->Invoke("Later", 0.15f, [&] { ++n; });
  Time::timeScale = 0;
  for (int i = 0; i < 5; ++i) scene.Step(kDt);
  EXPECT_EQ(n, 0);
  Time::timeScale = 1;
  // The frozen frames added nothing to the wait: 0.15 s is first passed in the second of these
  // steps.
  scene.Step(kDt);
  scene.Step(kDt);
  EXPECT_EQ(n, 1);
}
}  // namespace
