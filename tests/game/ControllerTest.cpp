// The game controller: starting a match once, keeping the arena filled, what a match start
// sets up, the camera's zoom, the frame rate and the first-day record.
#include <ctime>
#include <string>

#include "common/WallClock.h"
#include "main/Environments.h"
#include "match/MatchFixture.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
using ControllerTest = MatchFixture;

TEST_F(ControllerTest, ASecondPlayDuringAMatchStartsNothing) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const int started = game->matchesStarted;
  const int participants = registry().GetNbPlayers();
  game->Play(false);
  Step(3);
  EXPECT_EQ(game->matchesStarted, started);
  EXPECT_EQ(registry().GetNbPlayers(), participants) << "no second human";
  EXPECT_EQ(registry().myPlayer.get(), human);
}

// One bot a frame until the arena holds NbPlayers − 1 of them, and none before the tutorial.
TEST_F(ControllerTest, TheHomeScreenFillsWithBotsOnceTheTutorialIsDone) {
  for (const bool tutorialDone : {false, true}) {
    game->isFinishIntro = tutorialDone;
    game->NbPlayers = game->nbPlayerMax = 5;
    for (int frame = 1; frame <= 6; ++frame) {
      Step(1);
      const int expected = tutorialDone ? std::min(frame, 4) : 0;
      EXPECT_EQ(registry().GetNbPlayers(), expected) << "frame " << frame << ", tutorial done " << tutorialDone;
    }
  }
}

// Obstacles are placed only for a match after the tutorial; a round match leaves map mode.
TEST_F(ControllerTest, AMatchStartPlacesObstaclesAfterTheTutorialAndLeavesMapMode) {
  for (const bool tutorialDone : {false, true}) {
    TearDown();
    SetUp();
    Environments::Apply("meadow");
    ASSERT_FALSE(game->lstObstacle.empty());
    game->isFinishIntro = tutorialDone;
    game->SetMapsGame(true);
    const int count = game->curObstacle;  // the human's first lead raises it for later matches
    game->Play(false);
    Step(2);
    EXPECT_FALSE(game->IsMapsGame());
    EXPECT_EQ(int(game->lstObstacleAppear.size()), tutorialDone ? count : 0) << tutorialDone;
    EXPECT_FLOAT_EQ(game->gameplayCamera->GetComponent<Camera>()->orthographicSize, game->CameraMinSize);
  }
}

// Without level modes the view follows the human's share from 15 up to the cap of 20.
TEST_F(ControllerTest, TheViewWidensWithTheShareUpToItsCap) {
  game->EnableLevelKill = game->EnableLevelZone = false;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  const Camera* view = game->gameplayCamera->GetComponent<Camera>();
  const std::pair<float, float> cases[] = {{0, 15.01f}, {20, 19.01f}, {12.5f, 17.01f}, {40, 20.01f}};
  for (const auto& [share, size] : cases) {
    human->_zonePercent = share;
    game->AdaptCamera();
    StepSeconds(0.6f);  // the zoom takes half a second
    EXPECT_NEAR(view->orthographicSize, size, 1e-3f) << "share " << share;
  }
}

TEST_F(ControllerTest, TheLowFrameRateSettingHalvesTheFrameRate) {
  for (const auto& [low, rate] : {std::pair{true, 30}, std::pair{false, 60}}) {
    game->EnableLowFPS = low;
    game->SetFPS();
    EXPECT_EQ(game->_framerate, rate);
  }
}

// The first start's day is kept as day, month and year run together, and never rewritten.
class FirstDayTest : public MatchFixture {
public:
  void BeforeScene() override {
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 2;  // March
    day.tm_mday = 5;
    day.tm_hour = 12;
    WallClock::Fix(int64_t(std::mktime(&day)) * 1000);
  }
  void TearDown() override {
    MatchFixture::TearDown();
    WallClock::Release();
  }
};

TEST_F(FirstDayTest, TheFirstStartsDayIsStoredOnce) {
  EXPECT_EQ(PlayerPrefs::GetString("FirstDayLogin"), "532026");
  EXPECT_EQ(game->firstDayLogin, "532026");
  WallClock::Fix(WallClock::NowMilliseconds() + 86400000LL * 40);
  scene.reset();
  scene = std::make_unique<Scene>();
  BuildGameScene(*scene);
  EXPECT_EQ(PlayerPrefs::GetString("FirstDayLogin"), "532026") << "a later start keeps it";
}
}  // namespace
