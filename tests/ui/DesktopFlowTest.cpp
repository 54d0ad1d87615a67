// The screen flow in the real window driver, pressed with SDL mouse events on the offscreen
// video driver: play starts a match with the HUD showing, the final death brings the game-over
// group, and its home button the home screen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/app/DesktopApp.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/OffscreenGl.h"
#include "support/SdlEvents.h"
#include "ui/UIManager.h"

namespace {
class DesktopFlowTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    SharedOffscreenGl(error);  // keeps the GL driver loaded after the app closes its window
    Input::Reset();
    _folder = std::filesystem::temp_directory_path() / "vantrel-desktop-flow";
    std::filesystem::create_directories(_folder);
    AppData::SetFolder(_folder.string());
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    PlayerPrefs::SetInt("accept_private_policy", 1);
    Random::InitState(1);
  }
  void TearDown() override {
    Input::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  std::filesystem::path _folder;
};

std::string ShownGroups() {
  std::string shown;
  Canvas* canvas = UIManager::Instance ? UIManager::Instance->references.canvas : nullptr;
  if (!canvas) return "<no hub>";
  for (const char* name : {"Home", "Game", "GameOver"})
    if (GameObject* g = canvas->Find(name); g && g->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
  return shown;
}

TEST_F(DesktopFlowTest, PlayDieAndGoHomeWithWindowEvents) {
  Scene scene;
  BuildGameScene(scene);
  GameManager* game = GameManager::api();
  game->isFinishIntro = true;
  game->NbPlayers = game->nbPlayerMax = 1;  // no bots: nothing else ends the match
  DesktopApp app(scene);
  if (!app.Open()) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";
  RenderSystem& render = scene.System<RenderSystem>();
  UISystem& ui = scene.System<UISystem>();

  auto runFrames = [&](int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app.RunFrame());
  };
  // Frames run on the wall clock here: wait for a condition, at most `seconds` of it.
  auto runUntil = [&](auto done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) ASSERT_TRUE(app.RunFrame());
  };
  // A click at a widget's centre; SDL counts pixels from the top, the game from the bottom.
  auto click = [&](const char* name) {
    GameObject* o = ui.Find(name);
    if (!o) return false;
    const Vec2 at = ui.ScreenPoint(*o->GetComponent<RectTransform>());
    const int x = int(at.x), y = render.targetHeight() - int(at.y);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    runFrames(1);
    Push(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    runFrames(1);
    return true;
  };

  runUntil([&] { return game->IsStarted; }, 5);
  runFrames(2);
  ASSERT_EQ(ShownGroups(), "Home");

  ASSERT_TRUE(click("PlayButton"));
  EXPECT_TRUE(game->isPLaying);
  EXPECT_EQ(ShownGroups(), "Game");
  runUntil([&] { return ZoneManager::instance->myPlayer && ZoneManager::instance->myPlayer->_started; }, 10);
  Player* human = ZoneManager::instance->myPlayer.get();
  ASSERT_NE(human, nullptr);

  human->_killer = human;
  human->Die();
  runUntil([&] { return ShownGroups() == "GameOver"; }, 10);
  EXPECT_EQ(ShownGroups(), "GameOver");

  ASSERT_TRUE(click("HomeButton"));
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_FALSE(game->isPLaying);
}
}  // namespace
