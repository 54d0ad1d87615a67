// The composition root's entry point: parses the command line, opens storage, builds the game
// scene behind the loading screen and hands it to the driver the run asks for (a window, or a
// headless match); in the window the game restarts through the loading screen when it asks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/GameManager.h"
#include "game/MapDatas.h"
#include "main/Environments.h"
#include "main/GameLauncher.h"
#include "main/GameScene.h"
#include "main/GameSettings.h"
#include "main/HouseAds.h"
#include "main/HeadlessMatch.h"
#include "main/LaunchOptions.h"
#include "main/Startup.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/Services.h"
#include "platform/app/DesktopApp.h"
#include "platform/app/SdlVibrationService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/SmtpMailService.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "main/EndScreenWiring.h"
#include "main/ReplayStart.h"
#include "main/ReplayWatch.h"
#include "main/WindowRecording.h"
#include "replay/ReplayControls.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"

namespace {
// As near the process start as the program can take it: before main runs.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

// A headless run without --data-dir plays as a fresh install in a folder of its own, so the
// player's saved game is never touched and the same seed gives the same match every time.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

std::string MakeScratchFolder(ScratchFolder& scratch) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return AppData::DefaultFolder();
  scratch.path = pattern;
  return pattern;
}

void OpenStorage(const LaunchOptions& options, ScratchFolder& scratch, ReplayRecorder& recorder) {
  std::string folder = options.dataDir;
  if (folder.empty()) folder = options.headless ? MakeScratchFolder(scratch) : AppData::DefaultFolder();
  AppData::SetFolder(folder);
  auto store = OpenSqlitePreferenceStore(AppData::Folder() + "/prefs.sqlite");
  if (!store) {
    Log::Error("main", "preferences cannot be stored in " + AppData::Folder() + ": this run keeps them in memory");
    store = MakeUnsavedPreferenceStore();
  }
  PlayerPrefs::Install(recorder.WrapStore(std::move(store)));
}

// The game's sounds on the sound card in a window; headless, a null device mixes them in step
// with the frames, so a run costs what it would with sound.
void InstallAudio(bool window) {
  if (window) InstallGameAudio(std::make_unique<SdlAudioDevice>());
  else InstallGameAudio(std::make_unique<NullAudioDevice>(true));
}

// A replay plays on a scratch folder and a store in memory seeded from its starting state:
// nothing it pays, stores or counts reaches the player's saved game.
int PlayReplay(const LaunchOptions& asked) {
  std::string error;
  std::optional<Replay> replay = ReplayFile::Load(asked.replay, error);
  if (!replay) {
    std::fprintf(stderr, "vantrel: the replay cannot be played: %s\n", error.c_str());
    return 2;
  }
  if (!replay->map.empty() && MapFiles::ListedPosition(replay->map) == 0) {
    std::fprintf(stderr, "vantrel: the replay cannot be played: its map '%s' is not among this build's maps\n",
                 replay->map.c_str());
    return 2;
  }
  const LaunchOptions options = OptionsOf(*replay, asked);
  ScratchFolder scratch;
  AppData::SetFolder(MakeScratchFolder(scratch));
  ReplayPlayer player(std::move(*replay));
  player.onAction = WindowRecording::Act;
  player.Prepare();
  LoadGameSettings();
  Services::Install(HouseAds::Make(player.replay().window));  // the advertising the match had
  // Built as the recorded run built it: without a loading screen drawn in between.
  GameLauncher launcher([](Scene& scene) {
    BuildGameScene(scene);
    SkipTutorial();  // the runs that are recorded skip it
  });
  int code = 0;
  Scene placeholder;  // the game scene takes over once built
  DesktopApp app(placeholder);
  if (!asked.headless && app.Open()) {
    InstallAudio(true);
    Scene& scene = launcher.Launch();
    app.SetScene(scene);
    PrepareHeadlessMatch(scene, options);
    ReplayWatch::PlayInWindow(app, scene, player, options);
    Services::Reset();
  } else {
    if (!asked.headless) Log::Warning("main", "no window could be opened: playing the replay headless");
    ReplayControls controls;
    controls.speedIndex = 2;  // what the bar shows in a screenshot
    InstallAudio(false);
    code = RunHeadlessMatch(launcher.Launch(), options, g_processStart,
                            {nullptr, &player, asked.screen == "replay" ? &controls : nullptr});
  }
  if (player.divergedAt() >= 0) {
    std::fprintf(stderr, "vantrel: the replay went its own way after frame %ld\n", player.divergedAt());
    return 3;
  }
  return code;
}
}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  if (int code = ParseLaunchOptions(argc, argv, options); code >= 0) return code;
  if (options.headless) Log::SetQuiet(true);
  if (!options.replay.empty()) return PlayReplay(options);

  Random::InitState(options.seed);
  ScratchFolder scratch;
  ReplayRecorder recorder;
  OpenStorage(options, scratch, recorder);
  LoadGameSettings();
  InstallGameAnalytics([] { return std::make_unique<CurlHttpClient>(); });
  Services::Install(HouseAds::Make(!options.headless));
  GameLauncher launcher([skip = options.skipTutorial](Scene& scene) {
    BuildGameScene(scene);
    if (skip) SkipTutorial();
  });

  if (options.headless) {
    // The clocks hold still while the scene is built, then move by the fixed steps: the run
    // (and its replay) depend on nothing but the seed and the starting state.
    ManualClock held{Clock::MonotonicSeconds(), Clock::WallMilliseconds()};
    held.Install();
    recorder.Begin(StartOf(options));
    InstallAudio(false);
    const int code = RunHeadlessMatch(launcher.Launch(), options, g_processStart, {&recorder, nullptr});
    // A replay plays past the tutorial: a run that showed it would not play back.
    if (options.skipTutorial) ReplayStore::Save(recorder.result(), Clock::WallMilliseconds());
    return code;
  }

  // The window opens on the loading scene; the game scene takes over once built.
  Scene placeholder;
  DesktopApp app(placeholder);
  if (!app.Open()) {
    Log::Warning("main", "no window could be opened: running a headless match instead");
    InstallAudio(false);
    return RunHeadlessMatch(launcher.Launch(), options, g_processStart);
  }
  // Every match played from here on is recorded (each on a game scene of its own).
  WindowRecording matches(app, launcher, recorder, options);
  InstallAudio(true);
  EndScreenWiring::SetReplayLauncher(EndScreenWiring::LaunchReplayWindow);
  Services::Install(std::make_unique<SdlVibrationService>());
  Services::Install(std::make_unique<SmtpMailService>(Smtp::LoadSettings()));
  auto sinceStart = [] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
  };
  double loadingShownMs = -1;
  launcher.showFrame = [&](Scene& loading) {
    app.SetScene(loading);
    app.RunFrame();
    if (loadingShownMs < 0) loadingShownMs = sinceStart();
  };
  launcher.onGameScene = [&app, &options](Scene& game) {
    app.SetScene(game);
    ForceEnvironment(options.env);
  };
  launcher.Launch();
  matches.Attach();
  app.stepFrame = [&matches](float dt) { matches.Step(dt); };
  app.onFocusChanged = [](bool focused) { ForwardFocus(focused); };
  bool first = true;
  // The hub runs the flow from here: home, the play button, the match, game over and back.
  while (app.RunFrame()) {
    if (first) {
      first = false;
      const double homeMs = sinceStart();
      Log::Info("main", "loading screen after " + std::to_string(loadingShownMs) + " ms, first home frame after " +
                            std::to_string(homeMs) + " ms");
      if (options.startupTimes) {
        std::printf("{\"loading_ms\": %.3f, \"startup_ms\": %.3f}\n", loadingShownMs, homeMs);
        break;
      }
    }
    if (launcher.ReloadIfAsked()) matches.Attach();
    matches.AfterFrame();
  }
  app.stepFrame = nullptr;
  Services::Reset();  // the sound card and the haptics close while SDL is still up
  return EXIT_SUCCESS;
}
