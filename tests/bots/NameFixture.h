// NameFixture: a scene for the name manager with preferences in memory, the shared name list
// back to the built-in one, and the name service addresses and HTTP client a test gives.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bots/BotSettings.h"
#include "bots/NameManager.h"
#include "common/BuildSettings.h"
#include "common/DayExtension.h"
#include "platform/core/Random.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"

class NameFixture : public ::testing::Test {
public:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    NameManager::ResetSharedNames();
    Random::InitState(3);
    scene = std::make_unique<Scene>();
    managers = scene->CreateObject("GameManagers");
  }
  void TearDown() override { Reset(); }

  // Back to a clean start; the scene goes before the client it may still be waiting on.
  void Reset() {
    scene.reset();
    NameManager::http = nullptr;
    BuildSettings::Current().webServerAddress.clear();
    BotSettings::Current().countryServiceAddress.clear();
  }

  void Fresh() {
    Reset();
    SetUp();
  }

  void UseService(HttpClient& client, const std::string& countryService, const std::string& webServer) {
    NameManager::http = &client;
    BotSettings::Current().countryServiceAddress = countryService;
    BuildSettings::Current().webServerAddress = webServer;
  }

  NameManager* Create() { return managers->AddComponent<NameManager>(); }

  // Frames with the client polled first, as the game loop does.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (NameManager::http) NameManager::http->Poll();
      scene->Step(kDt);
    }
  }

  static void MarkFetchedToday() { PlayerPrefs::SetString(NameManager::kNewDayKey, DayExtension::getDayString()); }

  std::unique_ptr<Scene> scene;
  GameObject* managers = nullptr;
};
