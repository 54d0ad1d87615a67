/*
 * Turns each match asked for into a recorded one. The hooks set by Attach only raise flags or
 * queue actions; AfterFrame then builds the match's scene through BeginMatch, and Step plays and
 * records it frame by frame until the human is out, when it calls Save. Between recordings Step
 * passes the window's own step straight to the scene. The held clocks are one file-wide state
 * behind Clock, so every reader within a recorded frame gets the same time.
 */
#include "main/WindowRecording.h"

#include <algorithm>
#include <chrono>

#include "game/GameManager.h"
#include "game/MapDatas.h"
#include "game/MapsManager.h"
#include "main/GameLauncher.h"
#include "main/HouseAds.h"
#include "main/MatchSummary.h"
#include "platform/app/DesktopApp.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "replay/FrameCoding.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"
#include "ui/UIManager.h"

namespace {
// The window's clocks: the real ones, held at one reading (on the millisecond grid) through a
// recorded frame and while a match's scene is built.
struct HeldClocks {
  using Steady = std::chrono::steady_clock;
  double base = 0;  // the monotonic clock when these were installed
  Steady::time_point since;
  bool held = false;
  double monotonic = 0;
  int64_t wallMs = 0;

  // Counts on from the reading taken at installation, so the monotonic clock does not jump when
  // these functions replace the earlier ones.
  double LiveMonotonic() const { return base + std::chrono::duration<double>(Steady::now() - since).count(); }
  static int64_t LiveWall() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  void Hold() {
    monotonic = FrameCoding::FromGridMs(FrameCoding::GridMs(LiveMonotonic()));
    wallMs = LiveWall();
    held = true;
  }
};
HeldClocks g_clocks;

ReplayAction::Kind KindOf(GameManager::ReviveChoice choice) {
  return choice == GameManager::ReviveChoice::Revive ? ReplayAction::Kind::Revive : ReplayAction::Kind::DeclineRevive;
}
}  // namespace

WindowRecording::WindowRecording(DesktopApp& app, GameLauncher& launcher, ReplayRecorder& recorder,
                                 const LaunchOptions& options)
    : WindowRecording(RecordedWindow{[&app]() -> Scene& { return app.scene(); }, [&app](Scene& s) { app.SetScene(s); }},
                      launcher, recorder, options) {}

// The base is read through Clock before SetMonotonic replaces the source; read afterwards, it
// would come from the clock it is meant to start.
WindowRecording::WindowRecording(RecordedWindow window, GameLauncher& launcher, ReplayRecorder& recorder,
                                 const LaunchOptions& options)
    : _window(std::move(window)), _launcher(launcher), _recorder(recorder), _options(options) {
  g_clocks.base = Clock::MonotonicSeconds();
  g_clocks.since = HeldClocks::Steady::now();
  g_clocks.held = false;
  Clock::SetMonotonic([] { return g_clocks.held ? g_clocks.monotonic : g_clocks.LiveMonotonic(); });
  Clock::SetWall([] { return g_clocks.held ? g_clocks.wallMs : HeldClocks::LiveWall(); });
}

WindowRecording::~WindowRecording() {
  Clock::SetMonotonic({});
  Clock::SetWall({});
}

// The hooks belong to one scene's GameManager, so this must run again after each launch. They
// capture this object, which therefore has to outlive their use.
void WindowRecording::Attach() {
  GameManager* game = GameManager::api();
  if (!game) return;
  // Only notes the wish: the caller is still running inside the current scene, so the new one is
  // built later, in AfterFrame.
  game->startElsewhere = [this](bool inMap) {
    _asked = true;
    _askedInMap = inMap;
    return true;
  };
  game->deferChoice = [this](GameManager::ReviveChoice choice) {
    if (!_recording) return false;
    _queued.push_back({0, KindOf(choice), 0});
    return true;
  };
  game->onHumanOut = [this] {
    if (_recording) _ending = true;
  };
}

void WindowRecording::Act(const ReplayAction& action) {
  GameManager* game = GameManager::api();
  if (!game) return;
  switch (action.kind) {
    case ReplayAction::Kind::StartMatch: {
      // The match's own start: not one more asked for elsewhere.
      auto elsewhere = std::move(game->startElsewhere);
      // A moved-from std::function may still hold a target, so it is emptied explicitly; otherwise
      // Play could come back to the hook and ask for another match.
      game->startElsewhere = nullptr;
      if (action.value > 0) game->PlayInMap();  // the map is chosen before the scene's first frame
      else game->Play(false);
      game->startElsewhere = std::move(elsewhere);
      break;
    }
    case ReplayAction::Kind::Revive:
      game->ActOnRevive(GameManager::ReviveChoice::Revive);
      break;
    case ReplayAction::Kind::DeclineRevive:
      game->ActOnRevive(GameManager::ReviveChoice::Decline);
      break;
    case ReplayAction::Kind::ScreenSize:
      // Width is in the high 16 bits, height in the low 16: 83886800 unpacks to 1280 by 720.
      game->scene().System<RenderSystem>().SetPlayedScreen(int((action.value >> 16) & 0xFFFF), int(action.value & 0xFFFF));
      break;
  }
}

void WindowRecording::Step(float dt) {
  // A scene launched by someone else is stepped unrecorded; AfterFrame then drops the recording.
  if (!_recording || _launcher.game() != _scene) {
    _window.scene().Step(dt);
    return;
  }
  const auto started = std::chrono::steady_clock::now();
  g_clocks.Hold();
  const int64_t ms = FrameCoding::GridMs(g_clocks.monotonic);
  // The recorded step comes from the held clock, not from dt. From 5000 to 5016 it is 16 ms; from
  // 5000 to 5250 it is cut to 0.1 s, and the other 150 ms are dropped because _lastMs still moves
  // to 5250.
  const float step = std::min(FrameCoding::StepSeconds(std::max<int64_t>(0, ms - _lastMs)), maxFrameTime);
  _lastMs = ms;
  // Recorded only: the live game reads the window's own size, which this is.
  if (const RenderSystem* render = _scene->FindSystem<RenderSystem>()) {
    // Clamping keeps each side within its 16 bits, so the height cannot spill into the width. A
    // packed size is never negative, so the initial -1 makes the first frame record one.
    const int64_t size = int64_t(std::clamp(render->targetWidth(), 0, 0xFFFF)) << 16 |
                         int64_t(std::clamp(render->targetHeight(), 0, 0xFFFF));
    if (size != _recordedScreen) {
      _recordedScreen = size;
      _recorder.Action(ReplayAction::Kind::ScreenSize, size);
    }
  }
  for (const ReplayAction& a : _queued) {
    _recorder.Action(a.kind, a.value);
    Act(a);
  }
  _queued.clear();
  _scene->Step(step);
  _recorder.EndFrame(step);
  _seconds += double(step);
  // What a replay's driver does after each frame (RunHeadlessMatch), in the same order.
  GameManager* game = GameManager::api();
  // Read after the scene's step, so the test below sees only a change made by FollowHeadlessFlow.
  const bool wasPlaying = game && game->isPLaying;
  FollowHeadlessFlow(_match, _screenOpened);
  if (!wasPlaying && game && game->isPLaying && _matchStartFrame == 0) _matchStartFrame = size_t(Time::frameCount);
  _human.Track();
  // Queued once per match, and acted on at the start of the next frame.
  if (!_startQueued && game && game->IsStarted) {
    _startQueued = true;
    _queued.push_back({0, ReplayAction::Kind::StartMatch, _match.map});
  }
  g_clocks.held = false;
  _frames.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  // Comes last, so the final frame is already closed in the recorder and the clocks run live
  // again.
  if (_ending) Save();
}

bool WindowRecording::AfterFrame() {
  if (_recording && _launcher.game() != _scene) {
    Log::Warning("replay", "the game started again during the match: its replay is not kept");
    _recording = false;
    // Closes the recording without handing it to ReplayStore.
    _recorder.Finish("{}");
  }
  if (!_asked) return false;
  _asked = false;
  BeginMatch();
  return true;
}

void WindowRecording::BeginMatch() {
  GameManager* asking = GameManager::api();
  // Read before Launch replaces the scene. Level index 4 gives map 5, which Act plays with
  // PlayInMap; 0 means no chosen map and leads to Play(false).
  const int map = _askedInMap && asking && MapsManager::Instance ? MapsManager::Instance->CurrentLevelIndex() + 1 : 0;
  g_clocks.Hold();
  _match = LaunchOptions();
  _match.seed = Random::Next() ^ uint64_t(g_clocks.wallMs);
  _match.env = _options.env;
  _match.map = std::max(0, map);
  _match.home = true;  // a replay's driver does not start it: its StartMatch action does
  // Seeded before Launch, so random draws made while building the scene already follow the
  // recorded seed.
  Random::InitState(_match.seed);
  Services::Install(HouseAds::Make(true));  // no ad loaded or waiting, as a replay starts
  _recorder.ForgetReads();
  Replay start;
  start.seed = _match.seed;
  start.environment = _match.env;
  start.map = MapFiles::ListedName(_match.map);
  start.home = true;
  start.window = true;
  start.difficulty = PlayerPrefs::GetInt("DIFF_LEVEL", 0);
  _recorder.Begin(start);
  // Built as a replay builds it: no loading frame drawn (the window keeps its last frame).
  auto showFrame = std::move(_launcher.showFrame);
  auto onGameScene = std::move(_launcher.onGameScene);
  _launcher.showFrame = [this](Scene& loading) { _window.setScene(loading); };
  _launcher.onGameScene = [this](Scene& game) { _window.setScene(game); };
  _scene = &_launcher.Launch();
  // The launcher's own callbacks return once the scene is built, so later launches show their
  // frames as before.
  _launcher.showFrame = std::move(showFrame);
  _launcher.onGameScene = std::move(onGameScene);
  PrepareHeadlessMatch(*_scene, _match);
  Attach();
  _recording = true;
  _ending = _startQueued = _screenOpened = false;
  _queued.clear();
  // Taken from the reading held since before the build, so the first frame's step includes the
  // build time, up to maxFrameTime.
  _lastMs = FrameCoding::GridMs(g_clocks.monotonic);
  _recordedScreen = -1;
  _seconds = 0;
  _frames = FrameStats();
  _matchStartFrame = 0;
  _human = HumanResult();
  g_clocks.held = false;
}

void WindowRecording::Save() {
  _recording = false;
  _ending = false;
  _match.seconds = _seconds;
  _recorder.SetSeconds(_seconds);
  const Json summary = MatchSummaryJson(_match, _frames, _frames.From(_matchStartFrame), 0, _human);
  _recorder.Finish(WriteJson(DeterministicSummary(summary)));
  // An empty name means there is no replay to announce, and it also replaces the previous match's
  // name.
  _lastSaved = ReplayStore::Save(_recorder.result(), Clock::WallMilliseconds());
  if (_lastSaved.empty()) return;
  Log::Info("replay", "the match's replay is " + _lastSaved);
  // Needed when the end screen is already up, as after a victory; otherwise there is nothing to
  // refresh yet.
  if (UIManager* hub = UIManager::Instance; hub && hub->IsShown(hub->references.GameOver)) hub->RefreshEndReplay();
}
