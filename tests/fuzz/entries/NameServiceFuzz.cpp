// The name service's two answers (country, then the list of names) and the names kept from an
// earlier day, through the name manager in a scene with a scripted HTTP client, as the game
// runs it. Input: a mode character ('0' fetch, '1' names of an earlier day), then the country
// answer and the names answer separated by a line "===".
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "bots/BotSettings.h"
#include "bots/NameManager.h"
#include "common/BuildSettings.h"
#include "common/DayExtension.h"
#include "platform/core/Random.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
const std::string kGeo = "http://geo.invalid";
const std::string kServer = "http://names.invalid";
}  // namespace

int FuzzNameService(const uint8_t* data, size_t size) {
  FuzzQuiet();
  FuzzReader in(data, size);
  const bool earlierDay = in.Byte() & 1;
  const auto [country, names] = SplitOnce(in.Rest(), "\n===\n");

  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  NameManager::ResetSharedNames();
  Random::InitState(3);
  FakeHttpClient fake;
  NameManager::http = &fake;
  BotSettings::Current().countryServiceAddress = kGeo;
  BuildSettings::Current().webServerAddress = kServer;
  if (earlierDay) {
    PlayerPrefs::SetString(NameManager::kNewDayKey, DayExtension::getDayString());
    PlayerPrefs::SetString(NameManager::kMoreNameKey, std::string(names));
    PlayerPrefs::SetString(NameManager::kCountryKey, std::string(country));
  } else {
    fake.QueueAnswer(kGeo + "/json/", 200, std::string(country));
    fake.QueueAnswer(kServer + "/api/get_name.php", 200, std::string(names));
  }
  {
    auto scene = std::make_unique<Scene>();
    NameManager* manager = scene->CreateObject("GameManagers")->AddComponent<NameManager>();
    for (int frame = 0; frame < 6; ++frame) {
      fake.Poll();
      scene->Step(1.0f / 60.0f);
    }
    FUZZ_CHECK(fake.Sent().size() <= 2);
    for (int i = 0; i < 4; ++i) FUZZ_CHECK(manager->GetRandomName().find(',') == std::string::npos);
    manager->SetPlayerName(manager->GetRandomName());
    manager->checkAndSubmitUserName();
  }
  NameManager::http = nullptr;
  BuildSettings::Current().webServerAddress.clear();
  BotSettings::Current().countryServiceAddress.clear();
  NameManager::ResetSharedNames();
  PlayerPrefs::Install(nullptr);
  return 0;
}
