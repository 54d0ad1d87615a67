#include "main/WebReplays.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "game/MapDatas.h"
#include "main/EndScreenWiring.h"
#include "main/GameLauncher.h"
#include "main/GameScene.h"
#include "main/GameSettings.h"
#include "main/HeadlessMatch.h"
#include "main/HouseAds.h"
#include "main/ReplayStart.h"
#include "main/ReplayWatch.h"
#include "main/Startup.h"
#include "main/WindowRecording.h"
#include "platform/app/WebApp.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"
#include "platform/storage/IdbSync.h"
#include "platform/ui/UISystem.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"

namespace {
// A playback's data folder: in memory only (IDBFS is mounted on the saved game's folder alone).
constexpr const char* kScratchFolder = "/replay-scratch";
constexpr double kLastFrameShownMs = 1500;  // the replay's end stays on screen this long
constexpr const char* kWatchKeys = "Tap here or Esc: back";  // clear of the page's full-screen button

// clang-format off
// The page again, with ?replay=NAME or (an empty name) without it; the other options stay.
EM_JS(void, vantrel_open_page, (const char* replay), {
  const params = new URLSearchParams(location.search);
  const name = UTF8ToString(replay);
  if (name) params.set("replay", name); else params.delete("replay");
  const search = params.toString();
  const next = location.pathname + (search ? "?" + search : "");
  if (name) location.assign(next); else location.replace(next);
});
// clang-format on

// The page's game.
struct Recording {
  WebApp* app = nullptr;
  std::unique_ptr<WindowRecording> matches;
  std::string lastSaved;
  std::string watchAsked;  // the replay to open once the saved game is in IndexedDB
  int flushesBeforeWatch = 0;
  bool leaving = false;
};
Recording g_game;

// The ?replay=NAME page.
struct Playback {
  std::string name;
  std::unique_ptr<ReplayPlayer> player;
  std::unique_ptr<GameLauncher> launcher;
  Scene placeholder;  // the game scene takes over once built
  std::unique_ptr<WebApp> app;
  Scene* scene = nullptr;
  std::function<bool(float)> shown;
  bool backAsked = false, backHeld = false, ended = false, leaving = false;
  double endedMs = 0;
};
Playback* g_watch = nullptr;

void GoHome() {
  if (g_watch) {
    g_watch->leaving = true;
    if (g_watch->app) g_watch->app->Stop();
  }
  vantrel_open_page("");
}

// A press on the replay bar (or anything on it) asks to go back.
void OnPress(const PointerEvent& e) {
  if (e.phase != PointerPhase::Down || !g_watch || !g_watch->scene) return;
  GameObject* hit = g_watch->scene->System<UISystem>().Raycast(e.position);
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t->gameObject().name == "ReplayBar") g_watch->backAsked = true;
}

void AfterWatchFrame() {
  Playback& w = *g_watch;
  if (w.leaving) return;
  const double now = emscripten_get_now();
  if (!w.ended && w.player->finished()) {
    w.ended = true;
    w.endedMs = now;
    const long diverged = w.player->divergedAt();
    Log::Info("replay", "played " + w.name + " to its last frame (" + std::to_string(w.player->frame()) + " frames): " +
                            (diverged < 0 ? std::string("every territory as recorded")
                                          : "it went its own way after frame " + std::to_string(diverged)));
  }
  const bool back = Input::GetKey(Key::Escape) || Input::GetKey(Key::Back);
  if (back && !w.backHeld) w.backAsked = true;
  w.backHeld = back;
  if (w.backAsked || (w.ended && now - w.endedMs >= kLastFrameShownMs)) GoHome();
}

void WatchReplayWhenFlushed(const std::string& name) {
  if (g_game.leaving || !g_game.watchAsked.empty()) return;
  g_game.watchAsked = name;
  g_game.flushesBeforeWatch = IdbSync::FlushesDone();
  IdbSync::Flush();
}
}  // namespace

namespace WebReplays {
void RecordMatches(WebApp& app, GameLauncher& launcher, ReplayRecorder& recorder, const LaunchOptions& options) {
  g_game.app = &app;
  RecordedWindow window{[&app]() -> Scene& { return app.window().scene(); }, [&app](Scene& s) { app.SetScene(s); }};
  g_game.matches = std::make_unique<WindowRecording>(std::move(window), launcher, recorder, options);
  g_game.lastSaved = g_game.matches->lastSaved();
  app.window().stepFrame = [](float dt) { g_game.matches->Step(dt); };
  EndScreenWiring::SetReplayLauncher(&WatchReplayWhenFlushed);
}

void GameSceneBuilt() {
  if (g_game.matches) g_game.matches->Attach();
}

void AfterGameFrame(bool reloaded) {
  if (!g_game.matches || g_game.leaving) return;
  if (reloaded) g_game.matches->Attach();
  g_game.matches->AfterFrame();
  if (g_game.matches->lastSaved() != g_game.lastSaved) {
    g_game.lastSaved = g_game.matches->lastSaved();
    IdbSync::Flush();  // the replay joins the saved game now, as the store's changes do
  }
  // The flush asked for has run to its end (one running then runs again after it).
  if (!g_game.watchAsked.empty() && !IdbSync::FlushPending() && IdbSync::FlushesDone() > g_game.flushesBeforeWatch) {
    g_game.leaving = true;
    g_game.app->Stop();  // nothing changes after the flush: the page goes
    Log::Info("replay", "watching " + g_game.watchAsked);
    vantrel_open_page(g_game.watchAsked.c_str());
  }
}

void Watch(const std::string& name, const std::string& dataFolder) {
  g_watch = new Playback();  // lives as long as the page
  Playback& w = *g_watch;
  w.name = name;
  AppData::SetFolder(dataFolder);
  std::string error;
  std::optional<Replay> replay;
  const std::vector<std::string> kept = ReplayStore::Names();
  if (std::find(kept.begin(), kept.end(), name) == kept.end()) error = "no kept replay has that name";
  else replay = ReplayStore::Load(name, error);
  if (replay && !replay->map.empty() && MapFiles::ListedPosition(replay->map) == 0) {
    error = "its map '" + replay->map + "' is not among this build's maps";
    replay.reset();
  }
  if (!replay) {
    Log::Error("replay", "the replay '" + name + "' cannot be played: " + error + "; back to the game");
    GoHome();
    return;
  }
  std::error_code ignored;
  std::filesystem::create_directories(kScratchFolder, ignored);
  AppData::SetFolder(kScratchFolder);  // from here on nothing reaches the saved game's folder
  LaunchOptions asked;
  asked.headless = false;
  const LaunchOptions options = OptionsOf(*replay, asked);
  w.player = std::make_unique<ReplayPlayer>(std::move(*replay));
  w.player->onAction = WindowRecording::Act;
  w.player->Prepare();
  LoadGameSettings();
  Services::Install(HouseAds::Make(w.player->replay().window));  // the advertising the match had
  // Built as the recorded match built it: without a loading screen drawn in between.
  w.launcher = std::make_unique<GameLauncher>([](Scene& scene) {
    BuildGameScene(scene);
    SkipTutorial();  // the recorded matches skip it
  });
  w.app = std::make_unique<WebApp>(w.placeholder);
  if (!w.app->Open()) {
    Log::Error("replay", "no WebGL context: the replay cannot be shown; back to the game");
    GoHome();
    return;
  }
  InstallGameAudio(std::make_unique<SdlAudioDevice>());
  w.scene = &w.launcher->Launch();
  w.app->SetScene(*w.scene);
  PrepareHeadlessMatch(*w.scene, options);
  w.shown = ReplayWatch::ShownFrames(*w.scene, *w.player, options, kWatchKeys, &OnPress);
  w.app->window().stepFrame = [](float shownSeconds) { g_watch->shown(shownSeconds); };
  w.app->Start(&AfterWatchFrame);
}

bool watching() { return g_watch != nullptr; }

Scene* watchedScene() { return g_watch ? g_watch->scene : nullptr; }

void AddToDebugView(Json& state) {
  if (g_watch) {
    const ReplayPlayer* p = g_watch->player.get();
    state["replay"] = {{"name", g_watch->name},
                       {"frame", p ? p->frame() : 0},
                       {"frames", p ? p->replay().frames.size() : 0},
                       {"checkpoints", p ? p->replay().checkpoints.size() : 0},
                       {"divergedAt", p ? p->divergedAt() : -1},
                       {"finished", p && p->finished()}};
    return;
  }
  state["replays"] = ReplayStore::Names();
}
}  // namespace WebReplays
