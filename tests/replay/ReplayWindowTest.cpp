// The window driver (SDL's offscreen video) with replays: a replay watched in it, sped up with
// the Up key sent as a window event, plays every frame with the territories as recorded; and
// matches played in it (synthetic mouse drags, uneven real frame times, home frames before
// and between) are recorded at their end and play back exactly.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "main/GameLauncher.h"
#include "main/ReplayWatch.h"
#include "main/WindowRecording.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/app/DesktopApp.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayRun.h"
#include "support/OffscreenGl.h"
#include "support/SdlEvents.h"
#include "ui/UIManager.h"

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
  RenderSystem& render = scene.System<RenderSystem>();
  render.SetTargetSize(1920, 1080);  // a landscape window; the match was recorded without one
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
  EXPECT_EQ(render.screenWidth(), RenderSystem::kDefaultWidth) << "the rules read the screen it was recorded on";
  EXPECT_EQ(render.screenHeight(), RenderSystem::kDefaultHeight);
  player.Stop();
  Input::Reset();
}

// The window game as main runs it, on a memory store and a scratch data folder; frames are
// shown with uneven real gaps between them.
struct WindowGame {
  explicit WindowGame(bool tutorialDone = true)
      : launcher([tutorialDone](Scene& scene) {
          if (tutorialDone) BuildScene(scene);
          else BuildGameScene(scene);
        }) {}
  TempFolder folder;
  ReplayRecorder recorder;
  GameLauncher launcher;
  Scene placeholder;
  DesktopApp app{placeholder};
  std::unique_ptr<WindowRecording> matches;
  std::mt19937 gaps{5};

  bool Open() {
    Input::Reset();
    AppData::SetFolder(folder.Path());
    PlayerPrefs::Install(recorder.WrapStore(MakeMemoryPreferenceStore()));
    Random::InitState(77);
    if (!app.Open()) return false;
    matches = std::make_unique<WindowRecording>(app, launcher, recorder, LaunchOptions());
    launcher.showFrame = [this](Scene& loading) { app.SetScene(loading); };
    launcher.onGameScene = [this](Scene& game) { app.SetScene(game); };
    launcher.Launch();
    matches->Attach();
    app.stepFrame = [this](float dt) { matches->Step(dt); };
    return true;
  }
  void Frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(gaps() % 3 == 0 ? gaps() % 25 : 0));
    app.RunFrame();
    matches->AfterFrame();
  }
  // A click at a widget's centre, as the player gives it; SDL counts pixels from the top.
  bool Click(const char* name) {
    UISystem& ui = app.scene().System<UISystem>();
    GameObject* o = ui.Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    const Vec2 at = ui.ScreenPoint(*o->GetComponent<RectTransform>());
    const int x = int(at.x), y = app.scene().System<RenderSystem>().targetHeight() - int(at.y);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    Frame();
    Push(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    Frame();
    return true;
  }
  ~WindowGame() {
    app.stepFrame = nullptr;
    matches.reset();
    Services::Reset();
    Input::Reset();
  }
};

// The mouse held down mid-screen, dragged `angle` radians off to the right.
void Drag(float angle) {
  const int x = 270 + int(50 * std::cos(angle)), y = 560 - int(50 * std::sin(angle));
  Push(MouseMotion(x, y));
}

Player* Human() { return ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr; }

// The heading from the human to the nearest obstacle of the arena (a rock is a death).
float TowardsAnObstacle(float otherwise) {
  Player* human = Human();
  GameManager* game = GameManager::api();
  if (!human || !game) return otherwise;
  const Vec3 at = human->transform().position();
  float best = 1e30f, angle = otherwise;
  for (const Ref<GameObject>& o : game->lstObstacleAppear) {
    if (!o) continue;
    const Vec3 d = o->transform().position() - at;
    if (d.x * d.x + d.y * d.y < best) {
      best = d.x * d.x + d.y * d.y;
      angle = std::atan2(d.y, d.x);
    }
  }
  return angle;
}

// Plays until the match's replay is saved: the stick turns every few frames for `wander`
// seconds, then steers at the nearest rock; the revive offer is answered with
// `revive` (true: taken, false: declined).
std::string PlayUntilSaved(WindowGame& w, double wander, bool revive, int& answered) {
  const std::string before = w.matches->lastSaved();
  // The press comes once the match shows (its scene's home frames have buttons there).
  for (int i = 0; i < 300 && !(w.matches->recording() && GameManager::api()->isPLaying); ++i) w.Frame();
  EXPECT_TRUE(w.matches->recording()) << "the match should be recorded from its start";
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 560));
  std::mt19937 turns(9);
  float angle = 0;
  for (int frame = 0; frame < 60 * 45 && w.matches->lastSaved() == before; ++frame) {
    const double t = Time::unscaledTime;
    if (t < wander && frame % 20 == 0) angle = std::uniform_real_distribution<float>(0, 6.2831853f)(turns);
    if (t >= wander) angle = TowardsAnObstacle(angle);
    Drag(angle);
    if (UIManager::Instance && UIManager::Instance->IsRVPanelShown()) {
      ++answered;
      Push(MouseButton(SDL_MOUSEBUTTONUP, 270, 560));
      EXPECT_TRUE(w.Click(revive ? "AcceptRVButton" : "DismissRVButton"));
      Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 560));
    }
    w.Frame();
  }
  Push(MouseButton(SDL_MOUSEBUTTONUP, 270, 560));
  return w.matches->lastSaved() == before ? std::string() : w.matches->lastSaved();
}

std::optional<Replay> Load(const std::string& name) {
  EXPECT_FALSE(name.empty()) << "no replay was saved";
  std::string error;
  std::optional<Replay> replay = ReplayStore::Load(name, error);
  EXPECT_TRUE(replay) << error;
  return replay;
}

// Played once the window's game is gone (its managers are single).
void ExpectPlaysBack(const Replay& replay, bool revived, int64_t screen) {
  EXPECT_TRUE(replay.window);
  ASSERT_GE(replay.actions.size(), 2u);
  EXPECT_EQ(replay.actions[0].kind, ReplayAction::Kind::ScreenSize);
  EXPECT_EQ(replay.actions[0].frame, 0u);
  EXPECT_EQ(replay.actions[0].value, screen) << "the window's size, before the first frame";
  EXPECT_EQ(replay.actions[1].kind, ReplayAction::Kind::StartMatch);
  EXPECT_LT(replay.actions[1].frame, 10u) << "the match starts as its scene is up: no home frames before";
  size_t revives = 0, uneven = 0;
  for (const ReplayAction& a : replay.actions) revives += a.kind == ReplayAction::Kind::Revive;
  for (size_t i = 1; i < replay.frames.size(); ++i) uneven += replay.frames[i].dt != replay.frames[i - 1].dt;
  EXPECT_EQ(revives, revived ? 1u : 0u);
  EXPECT_GT(uneven, replay.frames.size() / 10) << "the window's frame times vary";
  const std::optional<Json> summary = ParseJson(replay.summary);
  ASSERT_TRUE(summary);
  EXPECT_EQ((*summary)["human"]["alive"], false);
  EXPECT_EQ((*summary)["human"]["revived"], revived);
  EXPECT_GE(replay.checkpoints.size(), size_t(replay.seconds));
  // Through the file, headless, on another empty data folder, as `vantrel --headless --replay`.
  std::string error;
  const std::optional<Replay> loaded = ReplayFile::Decode(ReplayFile::Encode(replay), error);
  ASSERT_TRUE(loaded) << error;
  const Played play = PlayMatch(*loaded);
  EXPECT_EQ(play.divergedAt, -1) << "the territories differ from the recorded ones after that frame";
  EXPECT_EQ(play.framesPlayed, replay.frames.size());
  EXPECT_EQ(play.summary, *summary) << "recorded " << summary->dump() << "\nplayed   " << play.summary.dump();
}

TEST(ReplayWindowTest, MatchesPlayedInTheWindowAreRecordedAndPlayBackExactly) {
  std::string error;
  SharedOffscreenGl(error);
  std::optional<Replay> first, second;
  int64_t screen = 0;  // the window's pixels, as a replay's ScreenSize action holds them
  {
    WindowGame w;
    if (!w.Open()) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";
    const RenderSystem& render = w.app.scene().System<RenderSystem>();
    screen = int64_t(render.targetWidth()) << 16 | render.targetHeight();
    for (int i = 0; i < 90; ++i) w.Frame();  // the home screen: bots roam, records are drawn
    w.Click("ConsentAccept");                   // a first launch asks first
    EXPECT_TRUE(ReplayStore::Names().empty()) << "nothing is recorded at home";
    ASSERT_TRUE(w.Click("PlayButton"));
    int answered = 0;
    first = Load(PlayUntilSaved(w, 4, true, answered));
    EXPECT_EQ(answered, 1) << "the revive offer shows once";
    // Play again from the end screen, after a while there; this time the offer is declined.
    for (int i = 0; i < 600 && !UIManager::Instance->IsShown(UIManager::Instance->references.GameOver); ++i) w.Frame();
    for (int i = 0; i < 30; ++i) w.Frame();
    ASSERT_TRUE(w.Click("ReplayButton"));
    answered = 0;
    second = Load(PlayUntilSaved(w, 1, false, answered));
    EXPECT_EQ(ReplayStore::Names().size(), 2u);
  }
  ASSERT_TRUE(first);
  ExpectPlaysBack(*first, true, screen);
  ASSERT_TRUE(second);
  ExpectPlaysBack(*second, false, screen);
}
// A first launch plays the tutorial's match on the scene the tutorial runs on: it is not handed
// to a recorded scene of its own (which would leave the tutorial without its match).
TEST(ReplayWindowTest, TheTutorialsMatchStaysWithTheTutorialAndIsNotRecorded) {
  std::string error;
  SharedOffscreenGl(error);
  WindowGame w(false);
  if (!w.Open()) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";
  for (int i = 0; i < 30; ++i) w.Frame();
  Scene* home = &w.app.scene();
  ASSERT_TRUE(w.Click("ConsentAccept"));
  for (int i = 0; i < 60; ++i) w.Frame();
  GameManager* game = GameManager::api();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->introRunning);
  EXPECT_TRUE(game->isPLaying) << "the tutorial's match runs";
  EXPECT_EQ(&w.app.scene(), home) << "the tutorial stays on its scene";
  EXPECT_FALSE(w.matches->recording());
}
}  // namespace
