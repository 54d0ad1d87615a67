// The service registry, the frame pump, open-URL checks, analytics readiness and the
// notification record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/services/HeadlessUrlService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/ScriptedAdsService.h"
#include "platform/services/ScriptedAnalyticsService.h"
#include "platform/services/ServicePump.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/storage/LogCapture.h"

namespace {
class ServicesTest : public ::testing::Test {
protected:
  void TearDown() override { Services::Reset(); }
};

TEST_F(ServicesTest, HeadlessServicesServeUntilSomethingIsInstalled) {
  LogCapture log;  // the headless services log what they would do
  Services::Ads().Initialize("app");
  Services::Ads().LoadRewarded("unit", {});
  bool ready = false;
  Services::Analytics().CheckDependencies([&](AnalyticsStatus s) { ready = s == AnalyticsStatus::Available; });
  // One update of the registry reaches both the ads and the analytics service, so the load and the
  // readiness answer arrive together.
  Services::Update(1 / 60.0f);
  EXPECT_TRUE(Services::Ads().IsRewardedLoaded()) << "headless ads load in the next frame";
  EXPECT_TRUE(ready);
  Services::Notifications().Schedule({});
  Services::Share().Share("", "text");
  Services::Vibration().Vibrate(VibrationKind::Strong);
  Services::Attribution().Start();
  EXPECT_TRUE(Services::Urls().OpenURL("https://example.org/"));
  // One line each from the notification, share, vibration and URL calls makes 4.
  EXPECT_EQ(log.Count("NOTIFY") + log.Count("SHARE") + log.Count("VIBRATE") + log.Count("URL"), 4);
}

TEST_F(ServicesTest, InstallReplacesTheServiceAndHandsItBack) {
  // The registry takes ownership and returns a pointer of the concrete type, which lets the test
  // read members such as `rewardedUnits`. It must not be used after the service is replaced or
  // reset.
  auto* ads = Services::Install(std::make_unique<ScriptedAdsService>());
  EXPECT_EQ(&Services::Ads(), ads);
  Services::Ads().LoadRewarded("unit", {});
  EXPECT_EQ(ads->rewardedUnits, (std::vector<std::string>{"unit"}));
  auto* urls = Services::Install(std::make_unique<HeadlessUrlService>());
  EXPECT_EQ(&Services::Urls(), urls);
}

TEST_F(ServicesTest, ThePumpStepsAdsOnUnscaledTimeWhileTheGameIsPaused) {
  auto* ads = Services::Install(std::make_unique<SimulatedAdsService>(SimulatedAdsService::DesktopTiming()));
  Scene scene;
  // From here scene.Step drives the ads, with no call to Services::Update.
  scene.System<ServicePump>();
  // At scale 0 scaled time stands still, so a pump that used it would never finish the load.
  Time::timeScale = 0;
  ads->Initialize("app");
  ads->LoadRewarded("unit", {});
  // Three steps make 0.75 s, short of the 1 s load. Since 0.25 is exact in binary, the fourth step
  // reaches exactly 1.
  for (int i = 0; i < 3; ++i) scene.Step(0.25f);
  EXPECT_FALSE(ads->IsRewardedLoaded());
  scene.Step(0.25f);  // 1 s of frame time
  EXPECT_TRUE(ads->IsRewardedLoaded());
}

TEST(UrlTest, OnlyWebAddressesAreOpened) {
  // One flag serves two checks: what IsWebAddress refuses, OpenURL must refuse too. The refused
  // cases lack a host, use another scheme, look like a command-line option or hold a space or line
  // break; the case of the scheme does not matter.
  struct Case {
    const char* url;
    bool open;
  } cases[] = {
      {"https://store.example/store/apps/details?id=x", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG/a", true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--x", false},
      {"ftp://example.org", false},
  };
  HeadlessUrlService urls;
  LogCapture log;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(IsWebAddress(c.url), c.open) << c.url;
    EXPECT_EQ(urls.OpenURL(c.url), c.open) << c.url;
    if (c.open) expected.push_back(c.url);
  }
  // Only the accepted addresses are recorded, in the order they were opened.
  EXPECT_EQ(urls.Opened(), expected);
}

TEST(AnalyticsTest, ReadinessIsAnsweredInALaterFrameNotInsideTheCall) {
  LogCapture log;
  LocalAnalyticsService analytics;
  std::vector<AnalyticsStatus> answers;
  analytics.CheckDependencies([&](AnalyticsStatus s) { answers.push_back(s); });
  // An answer given inside CheckDependencies would already be in the list here.
  EXPECT_TRUE(answers.empty());
  analytics.Update(0.016f);
  // The second update must not answer again: a callback is used once.
  analytics.Update(0.016f);
  EXPECT_EQ(answers, (std::vector<AnalyticsStatus>{AnalyticsStatus::Available}));
  analytics.LogEvent("Play_Game_1");
  EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"Play_Game_1"}));
}

TEST(AnalyticsTest, ScriptedReadinessWaitsForTheTest) {
  ScriptedAnalyticsService analytics;
  std::vector<AnalyticsStatus> answers;
  analytics.CheckDependencies([&](AnalyticsStatus s) { answers.push_back(s); });
  // Unlike the local service, this one answers nothing on an update; the check waits for Answer.
  analytics.Update(1);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(analytics.ChecksWaiting(), 1);
  analytics.Answer(AnalyticsStatus::UpdateRequired);
  analytics.Answer(AnalyticsStatus::Available);  // nobody waits any more
  EXPECT_EQ(answers, (std::vector<AnalyticsStatus>{AnalyticsStatus::UpdateRequired}));
}

TEST(NotificationTest, KeepsPendingRecordsUntilCancelled) {
  LogCapture log;
  LocalNotificationService notifications;
  // The third field is the delay: 21660 s is 6 hours and 1 minute.
  notifications.Schedule({"Vantrel", "Happy New Day! Let's receive gifts", 21660, NotificationIcon::Clock, {0, 0.6f, 1, 1}});
  notifications.Schedule({"b", "c", 900, NotificationIcon::App, Color::White()});
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(notifications.Pending().size(), 2u);
  EXPECT_EQ(notifications.Pending()[0].delaySeconds, 21660);
  EXPECT_EQ(notifications.Pending()[0].smallIcon, NotificationIcon::Clock);
  EXPECT_EQ(log.Count("NOTIFY"), 2);
  notifications.CancelAll();
  EXPECT_TRUE(notifications.Pending().empty());
}
}  // namespace
