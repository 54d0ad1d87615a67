/*
 * Holds launch steps that fall on two sides of building the scene. Audio and analytics go into
 * `Services` beforehand, while `SkipTutorial` and `ForceEnvironment` act on live controllers and
 * do nothing if those do not exist yet. `ForwardFocus` can be called at any time, as it checks
 * each receiver separately.
 */
#include "main/Startup.h"

#include "common/BuildSettings.h"
#include "common/WallClock.h"
#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "game/PopupVideoReward.h"
#include "main/Sounds.h"
#include "platform/audio/MixerAudioService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/scene/Time.h"
#include "platform/services/ServerAnalyticsService.h"
#include "platform/services/Services.h"

void InstallGameAudio(std::unique_ptr<AudioDevice> device) {
  Sounds::AddTo(*Services::Install(std::make_unique<MixerAudioService>(std::move(device))));
}

void InstallGameAnalytics(const std::function<std::unique_ptr<HttpClient>()>& makeClient) {
  const std::string& server = BuildSettings::Current().webServerAddress;
  if (server.empty()) return;
  ServerAnalyticsService::Settings settings;
  settings.eventsUrl = Url::Join(server, "/events");
  // Both clocks are passed as functions, so the service reads the time when it asks, not the time
  // of installation.
  Services::Install(std::make_unique<ServerAnalyticsService>(
      makeClient(), settings, [] { return Time::realtimeSinceStartup; }, [] { return WallClock::NowMilliseconds(); }));
}

void SkipTutorial() {
  GameManager* game = GameManager::api();
  // An intro already finished returns here, so a second call does not repeat the daily login
  // check.
  if (!game || game->isFinishIntro) return;
  game->isFinishIntro = game->isShowedQuestIntro = true;
  game->checkDailyLoginNotification();  // what the start-up does for a returning player
}

void ForceEnvironment(const std::string& name) {
  EnvironmentController* env = EnvironmentController::api();
  if (!env || name.empty()) return;
  // Set before the pick is run again, so that the pick finds it.
  env->forced = EnvironmentController::FromName(name);
  env->randomEnviroment();
}

void ForwardFocus(bool focused) {
  if (GameManager* game = GameManager::api()) game->OnApplicationFocus(focused);
  if (PopupVideoReward* video = PopupVideoReward::api()) video->OnApplicationFocus(focused);
}
