// The composition root's entry point: parses the command line, opens storage, builds the game
// scene and hands it to the driver the run asks for (a window, or a headless match).
#include <cstdlib>
#include <filesystem>

#include "game/GameManager.h"
#include "main/Environments.h"
#include "main/GameScene.h"
#include "main/GameSettings.h"
#include "main/HeadlessMatch.h"
#include "main/LaunchOptions.h"
#include "platform/app/DesktopApp.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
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

void OpenStorage(const LaunchOptions& options, ScratchFolder& scratch) {
  std::string folder = options.dataDir;
  if (folder.empty()) folder = options.headless ? MakeScratchFolder(scratch) : AppData::DefaultFolder();
  AppData::SetFolder(folder);
  auto store = OpenSqlitePreferenceStore(AppData::Folder() + "/prefs.sqlite");
  if (!store) {
    Log::Error("main", "preferences cannot be stored in " + AppData::Folder() + ": this run keeps them in memory");
    store = MakeUnsavedPreferenceStore();
  }
  PlayerPrefs::Install(std::move(store));
}

// Until the first-launch tutorial exists, every launch plays as a returning player.
void SkipMissingTutorial() {
  if (GameManager* game = GameManager::api()) game->isFinishIntro = game->isShowedQuestIntro = true;
}
}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  if (int code = ParseLaunchOptions(argc, argv, options); code >= 0) return code;
  if (options.headless) Log::SetQuiet(true);

  Random::InitState(options.seed);
  ScratchFolder scratch;
  OpenStorage(options, scratch);
  LoadGameSettings();
  Scene scene;
  BuildGameScene(scene);
  SkipMissingTutorial();

  if (options.headless) return RunHeadlessMatch(scene, options);

  Environments::Apply(options.env);
  DesktopApp app(scene);
  if (!app.Open()) {
    Log::Warning("main", "no window could be opened: running a headless match instead");
    return RunHeadlessMatch(scene, options);
  }
  app.onFocusChanged = [](bool focused) {
    if (GameManager* game = GameManager::api()) game->OnApplicationFocus(focused);
  };
  // The hub runs the flow from here: home, the play button, the match, game over and back.
  while (app.RunFrame()) {
  }
  return EXIT_SUCCESS;
}
