// Seeded headless matches in every environment, the human on autopilot, and the home screen
// with bots on recorded territories: after every capture, cut or death the territories are
// measured with Clipper. No two owners share ground, none reaches outside the arena, and each
// share is its territory's outline area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "main/HeadlessMatch.h"
#include "main/LaunchOptions.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TerritoryInvariant.h"

namespace {
// Shared ground between two owners, ground outside the arena (units²): float rounding of the
// crossing points where one territory was cut along another (≈1e-5 units over edges up to
// 5 long), a few times over, and where a cut meets the capture at a shallow angle the margin
// by which the difference decides contacts (1e-4): the worst pieces measured are triangles
// about 0.55 long and under 1e-3 wide. Worst shared ground measured in these runs: 2.7e-6
// (snow), 1.6e-6 (desert), 2.3e-4 (meadow), 2.4e-4 (home screen), and 3.5e-4 in a meadow run
// that started from territories an earlier run had recorded. A share off its outline's area
// by more than 0.05 points (of 100).
constexpr double kOverlapTolerance = 1e-3;
constexpr double kOutsideTolerance = 2e-2;  // a territory along the edge reaches past the ground's chords
constexpr double kShareTolerance = 0.05;

struct Figures {
  int checks = 0, overlapping = 0, outside = 0, shareOff = 0;
  double worstOverlap = 0, worstOutside = 0, worstShareGap = 0;
  std::string first;  // the first check over a tolerance
};

void Measure(Figures& f, double seconds) {
  const Playground* arena = Playground::Instance;
  ZoneManager* registry = ZoneManager::instance;
  if (!arena || !registry) return;
  std::vector<std::span<const Vec2>> outlines;
  for (Zone* z : registry->Zones())
    if (!z->IsDestroyed()) outlines.push_back(z->GetPoints());
  const TerritoryInvariant::Worst w = TerritoryInvariant::Measure(outlines, arena->zonePoints());
  ++f.checks;
  f.worstOverlap = std::max(f.worstOverlap, w.overlap);
  f.worstOutside = std::max(f.worstOutside, w.outside);
  auto note = [&](const std::string& what) {
    if (f.first.empty()) f.first = "at " + std::to_string(seconds) + " s: " + what;
  };
  if (w.overlap > kOverlapTolerance) {
    ++f.overlapping;
    note("territories " + w.overlapPair + " share " + std::to_string(w.overlap));
  }
  if (w.outside > kOutsideTolerance) {
    ++f.outside;
    note(std::to_string(w.outside) + " outside the arena");
  }
  for (Player* p : registry->Players()) {
    Zone* z = p->PlayerZone();
    if (!z || z->IsDestroyed() || p->_isDead || !p->_firstZoneUpdate) continue;  // shares count from the first live frame
    const double share = arena->GetPercent(float(TerritoryInvariant::Area(z->GetPoints())));
    const double gap = std::fabs(share - p->_zonePercent);
    f.worstShareGap = std::max(f.worstShareGap, gap);
    if (gap > kShareTolerance) {
      ++f.shareOff;
      note(p->PlayerName + "'s share " + std::to_string(p->_zonePercent) + " for an outline of " + std::to_string(share));
    }
  }
}

Figures Play(const std::string& env, uint64_t seed, double seconds, bool home) {
  Input::Reset();
  MatchStats::Reset();
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  // A fresh folder: territories recorded by an earlier run would change who spawns where.
  const std::string folder = ::testing::TempDir() + "vantrel-territories-" + env + std::to_string(seed);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  AppData::SetFolder(folder);
  Random::InitState(seed);
  // The app's clocks move with the steps, as a headless run moves them: timers then fire on the
  // same frames however loaded the machine is, and a seed plays one match.
  ManualClock clock{Clock::MonotonicSeconds(), Clock::WallMilliseconds()};
  clock.Install();
  Scene scene;
  BuildGameScene(scene);
  GameManager* game = GameManager::api();
  game->isFinishIntro = true;
  LaunchOptions options;
  options.headless = true;
  options.autopilot = true;
  options.env = env;
  options.home = home;
  options.seed = seed;
  PrepareHeadlessMatch(scene, options);
  Figures f;
  int seen = -1;
  const int frames = int(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    clock.Advance(1.0 / 60.0);
    scene.Step(1.0f / 60.0f);
    StartMatchWhenUp(options);
    // After every change of territory, and once a second besides.
    const int events = MatchStats::captures + MatchStats::cuts + MatchStats::deaths;
    if (events != seen || i % 60 == 0) {
      seen = events;
      Measure(f, i / 60.0);
    }
  }
  std::printf("%s seed %llu%s: %d captures, %d cuts, %d deaths; %d checks: worst shared %.2e units², worst outside "
              "%.2e units², worst share gap %.4f points\n",
              env.c_str(), (unsigned long long)seed, home ? " (home screen)" : "", MatchStats::captures,
              MatchStats::cuts, MatchStats::deaths, f.checks, f.worstOverlap, f.worstOutside, f.worstShareGap);
  ManualClock::Uninstall();
  return f;
}

TEST(TerritoryMatch, NoSharedGroundInAnyEnvironment) {
  struct Case {
    const char* env;
    uint64_t seed;
    bool home;
  };
  const Case cases[] = {{"snow", 1, false}, {"desert", 2, false}, {"meadow", 3, false}, {"meadow", 4, true}};
  for (const Case& c : cases) {
    const Figures f = Play(c.env, c.seed, 90, c.home);
    EXPECT_GT(f.checks, 60) << c.env;
    EXPECT_EQ(f.overlapping, 0) << c.env << " " << f.first;
    EXPECT_EQ(f.outside, 0) << c.env << " " << f.first;
    EXPECT_EQ(f.shareOff, 0) << c.env << " " << f.first;
  }
}
}  // namespace
