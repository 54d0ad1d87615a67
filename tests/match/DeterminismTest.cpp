// A seeded match is exactly reproducible: two runs with the same seed end with the same
// territories, bit for bit, the same ranking and the same burns and deaths; another seed ends
// differently.
#include <gtest/gtest.h>

#include <cstring>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "main/HumanAutopilot.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "replay/TerritoryHash.h"

namespace {
// FNV-1a over every live territory's outline and owner, in registration order, then the
// ranking (owner, share, kills) and the match counters.
uint64_t RunAndHash(uint64_t seed, float seconds) {
  Input::Reset();
  MatchStats::Reset();
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  // An empty data folder for each run: a game over records the bots there, and a second run
  // reading those records would start differently.
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  Random::InitState(seed);
  // The app's clocks move with the steps, as a headless run moves them, so timers fire on the
  // same frames in both runs however loaded the machine is.
  ManualClock clock{Clock::MonotonicSeconds(), Clock::WallMilliseconds()};
  clock.Install();
  Scene scene;
  BuildGameScene(scene);
  GameManager* game = GameManager::api();
  game->isFinishIntro = true;
  scene.CreateObject("pilot")->AddComponent<HumanAutopilot>();
  const int frames = int(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    clock.Advance(1.0 / 60.0);
    scene.Step(1.0f / 60.0f);
    if (game->IsStarted && !game->isPLaying) game->Play(false);
  }
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  const uint64_t territories = TerritoryHash();
  mix(&territories, sizeof territories);
  for (const Player* p : ZoneManager::instance->GetSortedPlayerList()) {
    mix(&p->OwnerID, sizeof p->OwnerID);
    mix(&p->_zonePercent, sizeof p->_zonePercent);
    mix(&p->_killCount, sizeof p->_killCount);
  }
  const int counters[] = {MatchStats::captures, MatchStats::cuts, MatchStats::burns, MatchStats::deaths};
  mix(counters, sizeof counters);
  ManualClock::Uninstall();
  return h;
}

TEST(DeterminismTest, SameSeedSameTerritories) {
  const uint64_t a = RunAndHash(7, 20);
  const uint64_t b = RunAndHash(7, 20);
  const uint64_t c = RunAndHash(8, 20);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}
}  // namespace
