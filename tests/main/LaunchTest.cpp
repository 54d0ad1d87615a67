// Start and restart: the loading screen comes first and fills as the game scene is built; back
// after 60 s or more away (the app's clock, frames or not), the game starts again through the
// loading screen, on the same store.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "main/GameLauncher.h"
#include "main/GameScene.h"
#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudioService.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// Runs the launcher on a hand-driven clock, silent audio and an in-memory store, so time away
// costs no real waiting and saved values start empty in each test.
class LaunchTest : public ::testing::Test {
protected:
  void SetUp() override {
    clock.Install();
    Services::Reset();
    // Ownership moves into Services; audio is a borrowed pointer, not to be used after
    // Services::Reset.
    audio = Services::Install(std::make_unique<SilentAudioService>());
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    PlayerPrefs::SetInt("accept_private_policy", 1);
    PlayerPrefs::SetInt("isFinishIntro", 1);  // a returning player: no tutorial
    AppData::SetFolder(::testing::TempDir() + "vantrel-launch-tests");
  }
  void TearDown() override {
    // The launcher goes first, while the clock and services its scene may use are still in place.
    launcher.reset();
    ManualClock::Uninstall();
    Services::Reset();
  }
  void MakeLauncher() {
    launcher = std::make_unique<GameLauncher>([](Scene& scene) { BuildGameScene(scene); });
    // Stands in for the real display loop: each loading frame is counted, and clock and scene
    // advance by the same 1/60 s.
    launcher->showFrame = [this](Scene& loading) {
      ++loadingFrames;
      clock.Advance(1.0 / 60);
      loading.Step(1.0f / 60);
    };
  }
  void Step(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 60);
      scene.Step(1.0f / 60);
    }
  }

  ManualClock clock{5, 1'721'037'600'000};
  std::unique_ptr<GameLauncher> launcher;
  int loadingFrames = 0;
  SilentAudioService* audio = nullptr;
};

TEST_F(LaunchTest, TheLoadingScreenFillsAsTheGameIsBuilt) {
  MakeLauncher();
  Scene& game = launcher->Launch();
  ASSERT_NE(GameManager::api(), nullptr);
  EXPECT_EQ(Scene::Current(), &game);
  // One frame per fill value, the first at 0 and the last at 1.
  EXPECT_EQ(loadingFrames, 3);
  ASSERT_EQ(launcher->fillsShown().size(), 3u);
  EXPECT_FLOAT_EQ(launcher->fillsShown().front(), 0);
  EXPECT_FLOAT_EQ(launcher->fillsShown().back(), 1);
  EXPECT_EQ(Time::frameCount, 0) << "the loading scene's frames leave the game's clock alone";
  EXPECT_TRUE(GameManager::api()->isloadedFlashScreen);
  EXPECT_EQ(audio->Music(), "music") << "the music starts once the loading screen has handed over";
  Step(game, 4);
  EXPECT_TRUE(GameManager::api()->IsStarted);
}

struct AwayCase {
  double seconds;
  bool reload;
};

TEST_F(LaunchTest, BackAfterAMinuteAwayTheGameStartsAgainOnTheSameStore) {
  MakeLauncher();
  Step(launcher->Launch(), 4);
  GameManager* first = GameManager::api();
  first->AddCoins(70);
  // The order matters: 59 s must leave this game running for the next case, and exactly 60 s
  // already counts as long enough.
  for (const AwayCase& c : {AwayCase{59, false}, AwayCase{60, true}}) {
    GameManager::api()->OnApplicationFocus(false);
    clock.Advance(c.seconds);  // no frames while away
    // Regaining focus just raises the request; the restart itself happens in ReloadIfAsked, after
    // a frame has run.
    GameManager::api()->OnApplicationFocus(true);
    EXPECT_EQ(GameManager::api()->reloadRequested, c.reload) << c.seconds << " s away";
    // The scene is fetched from the launcher again each time, since a reload replaces it.
    Step(*launcher->game(), 1);
    EXPECT_EQ(launcher->ReloadIfAsked(), c.reload);
  }
  // The first launch plus one reload; the 59 s absence adds none.
  EXPECT_EQ(launcher->launches(), 2);
  EXPECT_EQ(loadingFrames, 6) << "through the loading screen again";
  ASSERT_NE(GameManager::api(), nullptr);
  // A request carried over into the new game would make it reload again.
  EXPECT_FALSE(GameManager::api()->reloadRequested);
  Step(*launcher->game(), 4);
  EXPECT_TRUE(GameManager::api()->IsStarted);
  // The new game reads the 70 coins back from the store, which outlives the scene.
  EXPECT_EQ(GameManager::api()->Coins(), 70);
}
}  // namespace
