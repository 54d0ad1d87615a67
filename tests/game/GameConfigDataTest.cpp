// The remote settings fetch over a scripted client: applied once fetched, retried with growing
// waits while the device is online, given up when offline or after ten tries.
#include <gtest/gtest.h>

#include <vector>

#include "common/BuildSettings.h"
#include "game/GameConfigData.h"
#include "platform/core/Clock.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
// Drives the settings download through a fake HTTP client and a manual clock, then checks which
// values are in force. A test queues answers by address, calls Start to create the component, and
// uses Run to poll the client, advance the clock and step the scene in turn. A failed settings
// request leads to a request to the probe address, and that answer decides between another try and
// giving up. The client pointer, the addresses and the applied settings are static or shared, so
// they are reset around each test.
constexpr const char* kServer = "http://server.test";
constexpr const char* kConfigUrl = "http://server.test/VantrelConfig.txt";
constexpr const char* kProbeUrl = "http://probe.test/";

class GameConfigDataTest : public ::testing::Test {
public:
  void SetUp() override {
    clock.Install();
    GameConfigData::ResetAdsConfig();
    GameConfigData::http = &client;
    BuildSettings::Current().webServerAddress = kServer;
    BuildSettings::Current().connectivityProbeAddress = kProbeUrl;
  }
  void TearDown() override {
    // The scene goes first, so the component is gone before the client pointer it uses is cleared.
    scene.reset();
    GameConfigData::http = nullptr;
    BuildSettings::Current().webServerAddress.clear();
    BuildSettings::Current().connectivityProbeAddress.clear();
    GameConfigData::ResetAdsConfig();
    ManualClock::Uninstall();
  }

  void Start() {
    scene = std::make_unique<Scene>();
    scene->Load([&](Scene& s) { config = s.CreateObject("GameManagers")->AddComponent<GameConfigData>(); });
  }
  // Steps of `dt` seconds for `seconds`, the client polled first as the game loop does; the
  // moments (seconds since start) when a settings request went out are kept.
  void Run(double seconds, float dt = 0.25f) {
    for (double t = 0; t < seconds; t += dt) {
      client.Poll();
      clock.Advance(dt);
      scene->Step(dt);
      // Counts the whole history again at each step and gives newly found requests the current
      // time, so a recorded moment is exact only to one step, 0.25 s by default.
      size_t requests = 0;
      for (const auto& sent : client.Sent()) requests += sent.request.url == kConfigUrl;
      while (fetchTimes.size() < requests) fetchTimes.push_back(Time::realtimeSinceStartup - startedAt);
    }
  }
  // The object must still be there without its component; a missing object counts as false.
  bool ComponentGone() const {
    return scene->Find("GameManagers") && !scene->Find("GameManagers")->GetComponent<GameConfigData>();
  }

  ManualClock clock;  // the retry waits count real seconds
  FakeHttpClient client;
  std::unique_ptr<Scene> scene;
  GameConfigData* config = nullptr;
  std::vector<double> fetchTimes;
  double startedAt = Time::realtimeSinceStartup;
};

TEST_F(GameConfigDataTest, AFetchedDocumentIsAppliedAndTheComponentGoes) {
  client.QueueAnswer(kConfigUrl, 200, R"({"ads_config":{"GetMoreLife":600},"interstitial_ads":0.3})");
  Start();
  Run(1);
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::GetMoreLife), 600);
  EXPECT_FLOAT_EQ(GameConfigData::rateInterstitialAdsConfig(), 0.3f);
  EXPECT_EQ(client.Sent().size(), 1u) << "no probe after a success";
  EXPECT_TRUE(ComponentGone());
}

TEST_F(GameConfigDataTest, AServerFailingWhileOnlineIsAskedAgainWithGrowingWaitsTenTimesAtMost) {
  // Twenty answers for at most ten tries, so the attempts can't end merely because the answers ran
  // out.
  for (int i = 0; i < 20; ++i) {
    client.QueueAnswer(kConfigUrl, 503, "busy");
    client.QueueAnswer(kProbeUrl, 200, "<html>");
  }
  // Read again because the member's initial value was taken before SetUp installed the manual
  // clock.
  startedAt = Time::realtimeSinceStartup;
  Start();
  // The nine waits add up to 302 s, so 400 s leaves room for an eleventh request to show after
  // another 60 s.
  Run(400);
  ASSERT_EQ(fetchTimes.size(), size_t(GameConfigData::kMaxTries));
  // Ten tries have nine waits between them. They double from 2 to 32, and the next, 64, is held at
  // 60.
  const double kWaits[] = {2, 4, 8, 16, 32, 60, 60, 60, 60};
  for (size_t i = 0; i + 1 < fetchTimes.size(); ++i)
    EXPECT_NEAR(fetchTimes[i + 1] - fetchTimes[i], kWaits[i], 0.6) << "wait before try " << i + 2;
  EXPECT_TRUE(ComponentGone());
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::GetMoreLife), 300) << "the defaults hold";
}

TEST_F(GameConfigDataTest, AnOfflineDeviceEndsTheAttempts) {
  client.QueueAnswer(kConfigUrl, HttpResponse::Failed(HttpFailure::Connect, "unreachable"));
  client.QueueAnswer(kProbeUrl, HttpResponse::Failed(HttpFailure::Connect, "unreachable"));
  // Must stay unused: if the device were asked again within the 10 s, GetMoreLife would become 600
  // instead of keeping 300.
  client.QueueAnswer(kConfigUrl, 200, R"({"ads_config":{"GetMoreLife":600},"interstitial_ads":0.3})");
  Start();
  Run(10);
  EXPECT_EQ(fetchTimes.size(), 1u);
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::GetMoreLife), 300);
  EXPECT_TRUE(ComponentGone());
}

TEST_F(GameConfigDataTest, AServerBackAfterAFailureIsApplied) {
  client.QueueAnswer(kConfigUrl, 500, "oops");
  client.QueueAnswer(kProbeUrl, 200, "ok");
  client.QueueAnswer(kConfigUrl, 200, R"({"ads_config":{"Earned5000Gold":1200},"interstitial_ads":0.1})");
  Start();
  // Long enough for the first wait of 2 s and the second request.
  Run(5);
  ASSERT_EQ(fetchTimes.size(), 2u);
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::Earned5000Gold), 1200);
  EXPECT_FLOAT_EQ(GameConfigData::rateInterstitialAdsConfig(), 0.1f);
}

TEST_F(GameConfigDataTest, WithoutAServerAddressNothingIsAsked) {
  // Undoes what SetUp set. The probe address stays, yet it isn't asked either.
  BuildSettings::Current().webServerAddress.clear();
  Start();
  Run(3);
  EXPECT_TRUE(client.Sent().empty());
  EXPECT_TRUE(ComponentGone());
}
}  // namespace
