// Game code against vantrel-server over loopback with the game's own HTTP client: the remote
// settings applied, the player's name submitted and fetched back as a bot name, analytics
// delivered once the server is back after being down.
#include <functional>

#include "bots/BotSettings.h"
#include "bots/NameManager.h"
#include "common/BuildSettings.h"
#include "common/DayExtension.h"
#include "game/GameConfigData.h"
#include "platform/net/LoopbackServer.h"
#include "platform/scene/Scene.h"
#include "platform/services/ServerAnalyticsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "ServerFixture.h"

namespace {
class GameAgainstServerTest : public ServerFixture {
public:
  void SetUp() override {
    ServerFixture::SetUp();
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    BuildSettings::Current().webServerAddress = Url("");
  }
  void TearDown() override {
    scene.reset();
    GameConfigData::http = nullptr;
    NameManager::http = nullptr;
    NameManager::ResetSharedNames();
    GameConfigData::ResetAdsConfig();
    BuildSettings::Current().webServerAddress.clear();
    BotSettings::Current().countryServiceAddress.clear();
    ServerFixture::TearDown();
  }

  // Frames of 1/60 s, the client polled first, until `done` holds or 10 s of wall time pass.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      client->Poll();
      scene->Step(1.0f / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(GameAgainstServerTest, TheRemoteSettingsAreApplied) {
  GameConfigData::ResetAdsConfig();
  GameConfigData::http = client.get();
  scene->Load([](Scene& s) { s.CreateObject("GameManagers")->AddComponent<GameConfigData>(); });
  ASSERT_TRUE(RunUntil([&] { return !scene->Find("GameManagers")->GetComponent<GameConfigData>(); }));
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::GetMoreLife), 600);
  EXPECT_FLOAT_EQ(GameConfigData::rateInterstitialAdsConfig(), 0.3f);
  EXPECT_EQ(GameConfigData::TriesThisRun(), 1);
}

TEST_F(GameAgainstServerTest, ASubmittedNameComesBackAsABotName) {
  LoopbackServer countryService([](httplib::Server& s) {
    s.Get("/json/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"status":"success","country":"Norway"})", "application/json");
    });
  });
  BotSettings::Current().countryServiceAddress = countryService.Url("");
  NameManager::http = client.get();
  NameManager::ResetSharedNames();
  PlayerPrefs::SetString(NameManager::kNewDayKey, DayExtension::getDayString());  // fetched today already

  NameManager* names = nullptr;
  scene->Load([&](Scene& s) { names = s.CreateObject("GameManagers")->AddComponent<NameManager>(); });
  NameManager::countryString = "Norway";
  names->SetPlayerName("Zed Quill");
  names->checkAndSubmitUserName();
  ASSERT_TRUE(RunUntil([&] { return server->Store()->NameCount() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return client->PendingCount() == 0; }));

  // The next day's start fetches the country's names.
  scene = std::make_unique<Scene>();
  NameManager::ResetSharedNames();
  PlayerPrefs::DeleteKey(NameManager::kNewDayKey);
  scene->Load([&](Scene& s) { s.CreateObject("GameManagers")->AddComponent<NameManager>(); });
  ASSERT_TRUE(RunUntil([&] { return PlayerPrefs::HasKey(NameManager::kMoreNameKey); }));
  EXPECT_EQ(PlayerPrefs::GetString(NameManager::kMoreNameKey), "Zed Quill");
  const std::string& list = NameManager::defaultNameData;
  EXPECT_EQ(list.substr(list.size() - std::string(",Zed Quill").size()), ",Zed Quill");
  scene.reset();
  NameManager::http = nullptr;
  client.reset();  // before the country service stops: it would wait out the kept-alive connection
}

TEST_F(GameAgainstServerTest, EventsLoggedWhileTheServerIsDownArriveOnceItIsBack) {
  double now = 0;
  ServerAnalyticsService::Settings settings;
  settings.eventsUrl = Url("/events");
  auto analytics = std::make_unique<ServerAnalyticsService>(std::make_unique<CurlHttpClient>(), settings,
                                                            [&] { return now; }, [] { return int64_t(1766649600000); });
  analytics->SetConsent(true);
  bool ready = false;
  analytics->CheckDependencies([&](AnalyticsStatus s) { ready = s == AnalyticsStatus::Available; });
  const auto updateUntil = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      analytics->Update(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  ASSERT_TRUE(updateUntil([&] { return ready; }));

  StopServer();
  for (const char* name : {"Play_Game_1", "Play_Game_2", "Quest_Completed_7"}) analytics->LogEvent(name);
  double lastWait = 0;
  for (int failure = 0; failure < 4; ++failure) {  // down through four tries: 2, 4, 8, 16 s
    ASSERT_TRUE(updateUntil([&] { return analytics->RetryDelaySeconds() > lastWait; })) << "failure " << failure;
    lastWait = analytics->RetryDelaySeconds();
    now += lastWait;
  }
  EXPECT_EQ(lastWait, 16);
  EXPECT_EQ(analytics->StoredCount(), 3u);

  // Back on the same port with the same data, as after a restart of the server.
  analytics.reset();  // and the game restarted too: the events wait in its store
  analytics = std::make_unique<ServerAnalyticsService>(std::make_unique<CurlHttpClient>(), settings,
                                                       [&] { return now; }, [] { return int64_t(1766649600000); });
  analytics->SetConsent(true);
  StartServer(port);
  ASSERT_TRUE(updateUntil([&] { return analytics->StoredCount() == 0; }));
  EXPECT_EQ(server->Store()->EventCount(), 3);
  analytics.reset();
}
}  // namespace
