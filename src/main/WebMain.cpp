// The browser's entry point: loads the saved game from IndexedDB, then builds the same game
// scene as desktop, behind the same loading scene, with the browser's back-ends (store, fetch,
// audio through SDL's browser driver, services) and hands the frames to the page; when the
// game asks for a restart (back after a long absence) the launcher builds it again. The page
// (cmake/web/index.html) reads the debug and stats values exported below.
//
// Page address options: ?seed=N (the random seed), ?stats=1 (a seeded autopilot match of
// ?seconds=60 with fixed 1/60-s steps whose summary, the headless --json fields, is logged as
// one JSON line and kept in Module.vantrelStats; with &draw=0 nothing is drawn, as in a
// headless run; the steps are taken back to back, many a browser frame, as a headless run takes
// them, or one a browser frame with &paced=1), ?env=snow|desert|meadow (forced, as --env; the
// game's own choice without it), ?map=N (as --map, for the stats run), ?skip-tutorial=1 (as
// --skip-tutorial: a fresh game goes home without the first-launch tutorial, for the page tests
// that are about something else; the stats run always skips it), ?replay=NAME (plays the kept
// replay NAME instead of the game, then opens the page without it: see WebReplays).
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "bots/NameManager.h"
#include "game/GameManager.h"
#include "main/Environments.h"
#include "main/GameLauncher.h"
#include "main/GameScene.h"
#include "main/GameSettings.h"
#include "main/HouseAds.h"
#include "main/HeadlessMatch.h"
#include "main/MatchSummary.h"
#include "main/ReplayStart.h"
#include "main/WebReplays.h"
#include "main/Screens.h"
#include "main/Startup.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/app/WebApp.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/FetchHttpClient.h"
#include "platform/net/SmtpSettings.h"
#include "platform/net/WebMailService.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Services.h"
#include "platform/services/WebNotificationService.h"
#include "platform/services/WebShareService.h"
#include "platform/services/WebUrlService.h"
#include "platform/services/WebVibrationService.h"
#include "platform/storage/AppData.h"
#include "platform/storage/IdbPreferenceStore.h"
#include "platform/storage/IdbSync.h"
#include "platform/storage/PlayerPrefs.h"
#include "replay/ReplayRecorder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/IntroController.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kDataFolder = "/data";
constexpr double kFlushEverySeconds = 1.0;  // data-folder files written outside the store
constexpr double kStatsStepBudgetMs = 12;    // of each 16.7-ms browser frame, for a stats run's steps

// clang-format off
EM_JS(char*, vantrel_query, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const at = _malloc(size);
  stringToUTF8(value, at, size);
  return at;
});
EM_JS(void, vantrel_publish_stats, (const char* json), {
  const text = UTF8ToString(json);
  Module.vantrelStats = JSON.parse(text);
  console.log("VANTREL_STATS " + text);
});
// Milliseconds from the navigation's start to the end of the first frame showing home.
EM_JS(void, vantrel_home_shown, (), {
  if (!Module.vantrelHomeFrameMs) Module.vantrelHomeFrameMs = performance.now();
});
// clang-format on

std::string Query(const char* name, const std::string& otherwise = "") {
  char* value = vantrel_query(name);
  if (!value) return otherwise;
  std::string text = value;
  std::free(value);
  return text;
}

struct WebRun {
  LaunchOptions options;
  bool stats = false;
  bool skipTutorial = false;
  GameLauncher* launcher = nullptr;
  WebApp* app = nullptr;
  HumanResult human;
  size_t matchStartFrame = 0;
  double startMs = 0;
  double lastFlushMs = 0;
  bool finished = false;
  bool homeShown = false;
  bool consentHandled = false;  // the stats run plays as having accepted, as headless runs do
  int timesAway = 0;  // the page hidden or its focus lost
  ReplayRecorder recorder;  // the store goes through it, as in the desktop window
  ManualClock heldClock;    // a stats run's clocks while its scene is built
  std::string lastMail;  // the answer to the debug view's last mail
  std::string replay;    // ?replay=NAME: the page plays it
};
WebRun run;

Scene* GameScene() { return run.launcher ? run.launcher->game() : WebReplays::watchedScene(); }

GameObject* Widget(const char* name) {
  Canvas* canvas = UIManager::Instance ? UIManager::Instance->references.canvas : nullptr;
  return canvas ? canvas->Find(name) : nullptr;
}

std::string ShownGroups() {
  std::string shown;
  Canvas* canvas = UIManager::Instance ? UIManager::Instance->references.canvas : nullptr;
  if (!canvas) return "";
  for (const char* name : {"Home", "Game", "GameOver"})
    if (GameObject* g = canvas->Find(name); g && g->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
  return shown;
}

void AfterFrame() {
  if (run.stats) run.recorder.EndFrame(Time::unscaledDeltaTime);  // the page's matches record their own frames
  if (!run.homeShown && ShownGroups() == "Home") {
    run.homeShown = true;
    vantrel_home_shown();
  }
  const double now = emscripten_get_now();
  if (now - run.lastFlushMs >= kFlushEverySeconds * 1000) {
    run.lastFlushMs = now;
    IdbSync::Flush();
  }
  const bool reloaded = run.launcher->ReloadIfAsked();
  if (!run.stats) WebReplays::AfterGameFrame(reloaded);
  if (reloaded) {
    run.homeShown = false;
    return;
  }
  if (!run.stats || run.finished) return;
  GameManager* game = GameManager::api();
  if (!run.consentHandled && game && game->IsStarted) {
    run.consentHandled = true;
    Screens::HideConsent();
  }
  const bool wasPlaying = game && game->isPLaying;
  StartMatchWhenUp(run.options);
  // As the headless autopilot: the revive offer is taken as soon as it shows.
  if (UIManager::Instance && UIManager::Instance->IsRVPanelShown() && game) game->watchVideoToRepawn();
  if (!wasPlaying && game && game->isPLaying && run.matchStartFrame == 0) run.matchStartFrame = size_t(Time::frameCount);
  run.human.Track();
  if (Time::unscaledTime + 1e-9 < run.options.seconds) return;
  run.finished = true;
  const FrameStats& all = run.app->stats();
  const Json summary =
      MatchSummaryJson(run.options, all, all.From(run.matchStartFrame), (now - run.startMs) / 1000.0, run.human);
  run.recorder.Finish(WriteJson(DeterministicSummary(summary)));
  vantrel_publish_stats(WriteJson(summary).c_str());
  run.app->Stop();
}

void InstallBrowserServices() {
  Services::Install(std::make_unique<WebUrlService>());
  Services::Install(std::make_unique<WebShareService>());
  Services::Install(std::make_unique<WebVibrationService>());
  Services::Install(std::make_unique<WebNotificationService>());
  Services::Install(std::make_unique<WebMailService>(Smtp::LoadSettings().to));
}

// Runs once IndexedDB has been read into the data folder (or could not be).
void StartGame(bool /*loaded: a failure is logged and the game starts fresh*/) {
  AppData::SetFolder(kDataFolder);
  auto store = IdbPreferenceStore::Open("prefs.json", [] { IdbSync::Flush(); });
  if (store) PlayerPrefs::Install(run.recorder.WrapStore(std::move(store)));
  else PlayerPrefs::Install(run.recorder.WrapStore(MakeMemoryPreferenceStore()));
  LoadGameSettings();
  InstallBrowserServices();
  InstallGameAnalytics([] { return std::make_unique<FetchHttpClient>(); });
  // The stats run's videos take the headless timing, so its match is the native run's.
  Services::Install(HouseAds::Make(!run.stats));
  // A stats run starts as the headless run does: the clocks hold still while the scene is
  // built, and the match is recorded (the recording rounds the stick's axes to a replay's
  // steps and the game plays the rounded values), so a seed plays the same match in both.
  if (run.stats) {
    run.heldClock = {Clock::MonotonicSeconds(), Clock::WallMilliseconds()};
    run.heldClock.Install();
    run.recorder.Begin(StartOf(run.options));
  }

  // The page opens on the loading scene; the game scene takes over once built. All of these
  // live as long as the page.
  run.app = new WebApp(*new Scene());
  // ?stats=1&draw=0 measures the simulation alone, as the headless run does natively: nothing
  // is drawn and a null device mixes the sounds in step with the frames.
  const bool drawn = !(run.stats && Query("draw") == "0");
  if (drawn && !run.app->Open()) {
    Log::Error("main", "no WebGL context: the game cannot draw on this page");
    return;
  }
  if (drawn) InstallGameAudio(std::make_unique<SdlAudioDevice>());  // heard from the first touch on
  else InstallGameAudio(std::make_unique<NullAudioDevice>(true));
  run.launcher = new GameLauncher([](Scene& scene) {
    BuildGameScene(scene);
    if (run.skipTutorial) SkipTutorial();
  });
  // The loading frames are drawn while the page's first task runs; the browser shows the last.
  if (drawn)
    run.launcher->showFrame = [](Scene& loading) {
      run.app->SetScene(loading);
      run.app->window().RunFrame();
    };
  run.launcher->onGameScene = [](Scene& game) {
    run.app->SetScene(game);
    ForceEnvironment(run.options.env);
  };
  // Every match played in the page is recorded (each on a game scene of its own).
  if (!run.stats) WebReplays::RecordMatches(*run.app, *run.launcher, run.recorder, run.options);
  Scene& game = run.launcher->Launch();
  if (!run.stats) WebReplays::GameSceneBuilt();
  if (run.stats) PrepareHeadlessMatch(game, run.options);
  if (!drawn) game.System<RenderSystem>().drawEachFrame = false;  // as RunHeadlessMatch without captures

  run.app->onFocusChanged = [](bool focused) {
    if (!focused) {
      IdbSync::Flush();  // a hidden page may be closed without another frame
      ++run.timesAway;
    }
    ForwardFocus(focused);
  };
  if (run.stats) run.app->fixedFrameTime = 1.0f / 60.0f;
  // Back to back as headless runs step, leaving each browser frame a few milliseconds of its own.
  if (run.stats && Query("paced") != "1") run.app->stepBudgetMs = kStatsStepBudgetMs;
  run.startMs = run.lastFlushMs = emscripten_get_now();
  run.app->Start(&AfterFrame);
}
}  // namespace

// The page's debug view of the game, one JSON object (the browser tests read it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantrel_debug_json() {
  static std::string text;
  Json state = {{"screen", ShownGroups()}, {"frames", Time::frameCount}, {"time", Time::time},
                {"realtime", Time::realtimeSinceStartup}, {"timesAway", run.timesAway}, {"mail", run.lastMail}};
  GameObject* consent = Widget("ConsentPanel");
  state["consent"] = consent && consent->activeInHierarchy();
  if (IntroController* intro = IntroController::api(); intro && intro->isRunning()) {
    GameObject* skip = Widget("TutorialSkip");
    state["tutorial"] = {{"step", intro->step()}, {"typing", intro->isTyping()},
                         {"skip", skip && skip->activeInHierarchy()}};
  }
  if (GameManager* game = GameManager::api()) {
    state["started"] = game->IsStarted;
    state["playing"] = game->isPLaying;
  }
  if (Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr) {
    const Vec3 up = human->transform().up();
    const Vec3 at = human->transform().position();  // world units, the arena's centre at 0
    state["human"] = {{"heading", glm::degrees(std::atan2(up.y, up.x))}, {"alive", !human->_killed},
                      {"started", human->_started}, {"x", at.x}, {"y", at.y},
                      {"share", human->ZonePercent()}};
    // The heading towards the nearest rock (a test steers into one to end a match by the rules).
    float nearest = 1e30f;
    GameManager* game = GameManager::api();
    for (const Ref<GameObject>& rock : game ? game->lstObstacleAppear : std::vector<Ref<GameObject>>{}) {
      if (!rock) continue;
      const Vec3 d = rock->transform().position() - at;
      if (d.x * d.x + d.y * d.y >= nearest) continue;
      nearest = d.x * d.x + d.y * d.y;
      state["human"]["rock"] = glm::degrees(std::atan2(d.y, d.x));
    }
  }
  // A few stored values the tests follow across reloads (launch count, name, difficulty, what
  // the player has earned).
  state["prefs"] = {{"timLoginged", PlayerPrefs::GetInt("timLoginged", -1)},
                    {"name", PlayerPrefs::GetString(NameManager::PLAYER_PREFS_PLAYER_NAME)},
                    {"DIFF_LEVEL", PlayerPrefs::GetInt("DIFF_LEVEL", -1)},
                    {"playerCoin", PlayerPrefs::GetInt(GameManager::playerCoin, -1)},
                    {"PLAYER_PREFS_BEST_SCORE", PlayerPrefs::GetFloat(GameManager::PLAYER_PREFS_BEST_SCORE, -1)},
                    {"accept_private_policy", PlayerPrefs::GetInt("accept_private_policy", 0)},
                    {"isFinishIntro", PlayerPrefs::GetInt("isFinishIntro", 0)}};
  // The gallery's photographs (files in the data folder), newest last.
  state["gallery"] = UIManager::Instance ? UIManager::Instance->screenItems.ScreenshotPaths : std::vector<std::string>{};
  if (UIManager::Instance) state["revive"] = UIManager::Instance->IsRVPanelShown();
  WebReplays::AddToDebugView(state);
  state["storeFlushes"] = IdbSync::FlushesDone();
  state["storeFlushPending"] = IdbSync::FlushPending();
  text = WriteJson(state);
  return text.c_str();
}

// Where a widget is on the canvas, as fractions of its width and height from the top left;
// none (an empty object) when no active widget has that name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantrel_widget_point(const char* name) {
  static std::string text;
  text = "{}";
  Scene* scene = GameScene();
  if (!scene) return text.c_str();
  UISystem& ui = scene->System<UISystem>();
  const RenderSystem& render = scene->System<RenderSystem>();
  GameObject* o = ui.Find(name);
  RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rect || render.targetWidth() <= 0 || render.targetHeight() <= 0) return text.c_str();
  const Vec2 at = ui.ScreenPoint(*rect);
  text = WriteJson(Json{{"x", at.x / render.targetWidth()}, {"y", 1.0f - at.y / render.targetHeight()}});
  return text.c_str();
}

// Kills the human (the tests end a match without waiting for the bots to).
extern "C" EMSCRIPTEN_KEEPALIVE void vantrel_debug_kill_human() {
  if (Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr) {
    human->_killer = human;
    human->Die();
  }
}

// Coins earned the way a match pays them (the tests follow them across reloads).
extern "C" EMSCRIPTEN_KEEPALIVE void vantrel_debug_add_coins(int coins) {
  if (GameManager* game = GameManager::api()) game->AddCoins(coins);
}

// Reaches one device service the way the game does (the tests check what the page is asked
// to do): "url" opens `arg`, "share" shares the file `arg`, "vibrate" a strong vibration,
// "notify" schedules a notification saying `arg` in 1 s, "cancel" cancels them all, "mail"
// sends the feedback mail with the body `arg` (its answer: the debug view's "mail").
extern "C" EMSCRIPTEN_KEEPALIVE int vantrel_debug_service(const char* what, const char* arg) {
  const std::string kind = what;
  if (kind == "mail")
    Services::Mail().Send({"Feedback", arg}, [](MailResult result) {
      run.lastMail = result == MailResult::Sent ? "sent" : result == MailResult::Failed ? "failed" : "not configured";
    });
  if (kind == "url") return Services::Urls().OpenURL(arg) ? 1 : 0;
  if (kind == "share") Services::Share().Share(arg, "Vantrel");
  if (kind == "vibrate") Services::Vibration().Vibrate(VibrationKind::Strong);
  if (kind == "notify") Services::Notifications().Schedule({"Vantrel", arg, 1});
  if (kind == "cancel") Services::Notifications().CancelAll();
  return 1;
}

int main() {
  run.stats = Query("stats") == "1";
  run.skipTutorial = run.stats || Query("skip-tutorial") == "1";
  run.options.seed = std::strtoull(Query("seed", "1").c_str(), nullptr, 10);
  run.options.seconds = std::strtod(Query("seconds", "60").c_str(), nullptr);
  run.options.env = Query("env");
  run.options.map = std::atoi(Query("map", "0").c_str());
  run.options.autopilot = run.stats;
  run.options.headless = false;
  Random::InitState(run.options.seed);
  // The page's monotonic clock keeps counting while the tab is hidden, so time away counts.
  static const double startMs = emscripten_get_now();
  Clock::SetMonotonic([] { return (emscripten_get_now() - startMs) / 1000.0; });
  run.replay = Query("replay");
  if (!run.replay.empty() && !run.stats) {
    IdbSync::MountAndLoad(kDataFolder, [](bool) { WebReplays::Watch(run.replay, kDataFolder); });
    return 0;
  }
  IdbSync::MountAndLoad(kDataFolder, &StartGame);
  return 0;  // the runtime stays: the page's events and frames drive the game from here
}
