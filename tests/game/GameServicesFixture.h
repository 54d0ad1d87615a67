// GameServicesFixture: the hub on the game scene (HubFixture) with device services a test can
// read back (audio, notifications, vibration, analytics, share, mail that answers as told) and
// the log's warnings collected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/LocalVibrationService.h"
#include "platform/services/ScriptedAnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudioService.h"
#include "ui/HubFixture.h"

// A mail service that keeps what is sent and answers when the test says so.
class RecordingMailService : public MailService {
public:
  void Send(const MailMessage& message, std::function<void(MailResult)> done) override {
    sent.push_back(message);
    _pending.push_back(std::move(done));
  }
  void Answer(MailResult result) {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& done : pending) done(result);
  }
  std::vector<MailMessage> sent;

private:
  std::vector<std::function<void(MailResult)>> _pending;
};

class GameServicesFixture : public HubFixture {
public:
  void SetUp() override {
    Services::Reset();
    AnalyticsEvents::isInited = false;
    audio = Services::Install(std::make_unique<SilentAudioService>());
    notes = Services::Install(std::make_unique<LocalNotificationService>());
    analytics = Services::Install(std::make_unique<ScriptedAnalyticsService>());
    mail = Services::Install(std::make_unique<RecordingMailService>());
    share = Services::Install(std::make_unique<LocalShareService>());
    Log::SetSink([this](LogLevel level, std::string_view tag, std::string_view message) {
      if (level != LogLevel::Info) warnings.push_back(std::string(tag) + ": " + std::string(message));
    });
    HubFixture::SetUp();
  }
  void TearDown() override {
    HubFixture::TearDown();
    Log::SetSink({});
    Services::Reset();
    AnalyticsEvents::isInited = false;
  }

  bool Warned(const std::string& part) const {
    for (const std::string& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }
  bool Shown(const std::string& name) {
    GameObject* o = canvas().Find(name);
    return o && o->activeInHierarchy();
  }
  // Restarts the game on the same store, as a player reopening it would.
  void Restart() {
    scene.reset();
    scene = std::make_unique<Scene>();
    refs = BuildGameScene(*scene);
    game = GameManager::api();
    game->botRoster.lstBotData.clear();
    game->isFinishIntro = true;
    game->NbPlayers = game->nbPlayerMax = 1;
    hub = UIManager::Instance;
    Step(4);
  }

  SilentAudioService* audio = nullptr;
  LocalNotificationService* notes = nullptr;
  ScriptedAnalyticsService* analytics = nullptr;
  RecordingMailService* mail = nullptr;
  LocalShareService* share = nullptr;
  std::vector<std::string> warnings;
};
