// A replay watched in the window driver (SDL's offscreen video), sped up with the Up key sent
// as a window event: every recorded frame plays and the territories stay as recorded.
#include <gtest/gtest.h>

#include "main/ReplayWatch.h"
#include "platform/app/DesktopApp.h"
#include "replay/ReplayRun.h"
#include "support/OffscreenGl.h"
#include "support/SdlEvents.h"

namespace {
using namespace replaytest;

TEST(ReplayWindowTest, PlaysEveryFrameExactlyAtTwiceTheSpeed) {
  std::string error;
  SharedOffscreenGl(error);
  const Recorded rec = RecordMatch(Options(17, 8, "snow"));
  Input::Reset();
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  ReplayPlayer player(rec.replay);
  player.Prepare();
  Scene scene;
  BuildScene(scene);
  DesktopApp app(scene);
  if (!app.Open()) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";
  LaunchOptions o = Options(17, 8, "snow");
  PrepareHeadlessMatch(scene, o);
  Push(Key(SDL_KEYDOWN, SDLK_UP));  // 1x -> 2x (held from here on)
  const auto start = std::chrono::steady_clock::now();
  ReplayWatch::PlayInWindow(app, scene, player, o);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(player.divergedAt(), -1);
  EXPECT_LT(seconds, 6.5) << "8 s of match at 2x";
  EXPECT_GT(seconds, 3.0) << "8 s of match at 2x";
  player.Stop();
  Input::Reset();
}
}  // namespace
