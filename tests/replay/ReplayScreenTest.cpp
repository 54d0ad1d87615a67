// A rule of the match reads the screen's shape (a bot that killed itself out of view respawns),
// so a window's replay carries the screen's size: played in a window of another shape, the
// game's rules read the recorded size while drawing keeps the window's own.
#include <gtest/gtest.h>

#include "ReplayRun.h"
#include "match/FollowTarget.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {
using namespace replaytest;

int64_t Screen(int width, int height) { return int64_t(width) << 16 | height; }

TEST(ReplayScreenTest, PlaybackGivesTheRulesTheRecordedScreen) {
  Input::Reset();
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  Random::InitState(3);
  Scene scene;
  BuildScene(scene);
  for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60.0f);  // the home screen's bots are out
  GameManager* game = GameManager::api();
  ASSERT_TRUE(game && game->gameplayCamera && ZoneManager::instance && !ZoneManager::instance->Players().empty());
  Player& bot = *ZoneManager::instance->Players().front();
  FollowTarget* follow = game->gameplayCamera->GetComponent<FollowTarget>();
  const Camera* camera = game->gameplayCamera->GetComponent<Camera>();
  ASSERT_TRUE(follow && camera);
  // Half the view's diagonal is 1.15 sizes on a portrait screen, 2.04 on a landscape one.
  const float size = camera->orthographicSize;
  follow->lastTargetPosition = bot.transform().position() + Vec3(1.5f * size, 0, 0);
  RenderSystem& render = scene.System<RenderSystem>();
  render.SetTargetSize(540, 960);
  EXPECT_FALSE(bot.checkBotInScene()) << "out of the portrait window's view";
  WindowRecording::Act({0, ReplayAction::Kind::ScreenSize, Screen(1920, 1080)});
  EXPECT_TRUE(bot.checkBotInScene()) << "within the landscape screen it was recorded on";
  EXPECT_EQ(render.targetWidth(), 540) << "drawing keeps the window's own size";
  WindowRecording::Act({0, ReplayAction::Kind::ScreenSize, 0});
  EXPECT_FALSE(bot.checkBotInScene()) << "no recorded size: the window's own again";
  Input::Reset();
}
}  // namespace
