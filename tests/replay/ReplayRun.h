// ReplayRun: a headless match recorded as the game records it, and a replay played as the
// game plays it (the same pieces main composes), each returning the summary it printed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "game/GameManager.h"
#include "game/MapDatas.h"
#include "main/GameScene.h"
#include "main/HeadlessMatch.h"
#include "main/HouseAds.h"
#include "main/ReplayStart.h"
#include "main/WindowRecording.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

namespace replaytest {

inline LaunchOptions Options(uint64_t seed, double seconds, const std::string& env = "snow", bool autopilot = true) {
  LaunchOptions o;
  o.headless = true;
  o.json = true;
  o.seed = seed;
  o.seconds = seconds;
  o.env = env;
  o.autopilot = autopilot;
  return o;
}

inline Json Deterministic(const std::string& printed) {
  std::optional<Json> j = ParseJson(printed);
  EXPECT_TRUE(j.has_value()) << printed;
  return j ? DeterministicSummary(*j) : Json();
}

inline void BuildScene(Scene& scene) {
  BuildGameScene(scene);
  GameManager::api()->isFinishIntro = GameManager::api()->isShowedQuestIntro = true;
}

struct Recorded {
  Replay replay;
  Json summary;
};

// `before` runs on the fresh store and data folder before the scene is built (a saved game);
// `during` on the built scene before the first frame (e.g. a steering of its own).
inline Recorded RecordMatch(const LaunchOptions& o, const std::function<void(PreferenceStore&)>& before = {},
                            const std::function<void(Scene&)>& during = {}) {
  Input::Reset();
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  ReplayRecorder recorder;
  std::unique_ptr<PreferenceStore> saved = MakeMemoryPreferenceStore();
  if (before) before(*saved);
  PlayerPrefs::Install(recorder.WrapStore(std::move(saved)));
  Random::InitState(o.seed);
  ManualClock held{1234.5, 1798000000000};
  held.Install();
  recorder.Begin(StartOf(o));
  Recorded out;
  {
    Scene scene;
    BuildScene(scene);
    if (during) during(scene);
    testing::internal::CaptureStdout();
    RunHeadlessMatch(scene, o, std::chrono::steady_clock::now(), {&recorder, nullptr});
    out.summary = Deterministic(testing::internal::GetCapturedStdout());
  }
  out.replay = recorder.result();
  ManualClock::Uninstall();
  Input::Reset();
  return out;
}

struct Played {
  Json summary;
  long divergedAt = -1;
  size_t framesPlayed = 0;
};

// Plays on another empty data folder, as `vantrel --replay` does.
inline Played PlayMatch(const Replay& replay) {
  Input::Reset();
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  LaunchOptions o = Options(replay.seed, replay.seconds, replay.environment, replay.autopilot);
  o.home = replay.home;
  o.map = MapFiles::ListedPosition(replay.map);
  ReplayPlayer player(replay);
  player.onAction = WindowRecording::Act;
  player.Prepare();
  if (replay.window) Services::Install(HouseAds::Make(true));  // as main plays it
  Played out;
  {
    Scene scene;
    BuildScene(scene);
    testing::internal::CaptureStdout();
    RunHeadlessMatch(scene, o, std::chrono::steady_clock::now(), {nullptr, &player});
    out.summary = Deterministic(testing::internal::GetCapturedStdout());
  }
  out.divergedAt = player.divergedAt();
  out.framesPlayed = player.frame();
  player.Stop();
  Input::Reset();
  return out;
}
}  // namespace replaytest
