// The house video: the game's own ad platform drawn over the game, its countdown and close
// button, the results it gives the video gate, and its settings.
#include <gtest/gtest.h>

#include "game/GameServicesFixture.h"
#include "game/PopupVideoReward.h"
#include "main/HouseAds.h"
#include "platform/storage/AppData.h"
#include "ui/HouseVideo.h"

namespace {
using R = VideoRewardCompletedResult;

// The fixture puts a simulated ad service in place before the scene starts, and Show() asks for a
// rewarded video through the same gate the game uses. Whatever the gate reports is appended to
// results, so comparing the whole vector catches a result given twice as well as a wrong one.
class HouseVideoTest : public GameServicesFixture {
public:
  void BeforeScene() override {
    // Services takes ownership of the service; ads is only a borrowed pointer for querying and
    // steering it.
    ads = Services::Install(std::make_unique<SimulatedAdsService>(SimulatedAdsService::DesktopTiming()));
  }
  void Show() {
    PopupVideoReward::api()->showRewardedVideo([this](R r) { results.push_back(r); }, ViewFor::ExtraLife);
  }
  SimulatedAdsService* ads = nullptr;
  std::vector<R> results;
};

TEST_F(HouseVideoTest, PlaysCountsDownAndRewards) {
  StepSeconds(1.2f);  // loaded after 1 s
  ASSERT_TRUE(ads->IsRewardedLoaded());
  Show();
  StepSeconds(1.1f);  // one frame to open, then a second of play
  ASSERT_TRUE(Shown("HouseVideo"));
  // The video runs 5 s, so one second of play leaves 4.
  EXPECT_EQ(TextOf("HouseVideoCountdown"), "Reward in 4");
  EXPECT_FALSE(Shown("HouseVideoClose")) << "not yet skippable";
  const Vec2 carBefore = canvas().Find("HouseVideoCar")->GetComponent<RectTransform>()->anchoredPosition;
  StepSeconds(0.5f);
  EXPECT_NE(canvas().Find("HouseVideoCar")->GetComponent<RectTransform>()->anchoredPosition, carBefore) << "animated";
  StepSeconds(3.5f);
  // About 5.1 s after Show() the countdown is over, yet the result is still held back: it arrives
  // only with the closing of the overlay in the next second.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(TextOf("HouseVideoCountdown"), "Reward earned!");
  StepSeconds(1.0f);
  EXPECT_FALSE(Shown("HouseVideo"));
  EXPECT_EQ(results, std::vector<R>{R::Susscess});
}

TEST_F(HouseVideoTest, TheCloseButtonSkipsWithoutReward) {
  StepSeconds(1.2f);
  Show();
  // The button is absent after 1.1 s in the test above and present by 3.2 s, still before the 5 s
  // that earn the reward.
  StepSeconds(3.2f);
  ASSERT_TRUE(Shown("HouseVideoClose"));
  ASSERT_TRUE(Press("HouseVideoClose"));
  Step(3);
  EXPECT_FALSE(Shown("HouseVideo"));
  EXPECT_EQ(results, std::vector<R>{R::Shutdown});
}

TEST_F(HouseVideoTest, NoFillGivesLoadFail) {
  ads->SetFill(false);
  ads->DestroyInterstitial();
  StepSeconds(1.2f);  // the first request fails
  Show();
  // No frame is stepped after Show(), so the failure has to be reported within the call itself.
  EXPECT_EQ(results, std::vector<R>{R::LoadFail});
  EXPECT_FALSE(Shown("HouseVideo"));
}

TEST_F(HouseVideoTest, AnInterstitialCountsToTheGame) {
  StepSeconds(1.2f);
  ASSERT_TRUE(ads->IsInterstitialLoaded());
  PopupVideoReward::api()->ShowInterstitialAd();
  StepSeconds(1.1f);
  ASSERT_TRUE(Shown("HouseVideo"));
  // An interstitial lasts 3 s: one second played leaves 2, and the 2 s stepped below end it.
  EXPECT_EQ(TextOf("HouseVideoCountdown"), "Back to the game in 2");
  EXPECT_FALSE(Shown("HouseVideoClose"));
  StepSeconds(2.0f);
  EXPECT_FALSE(Shown("HouseVideo"));
  EXPECT_TRUE(results.empty()) << "no offer's caller hears of it";
}

struct SettingsCase {
  const char* name;
  const char* file;  // settings.json; nullptr: none
  bool fill;
  float loadSeconds;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
class HouseAdsSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(HouseAdsSettingsTest, ReadFromTheSettings) {
  const SettingsCase& c = GetParam();
  AppData::SetFolder(::testing::TempDir() + "vantrel-house-ads");
  const std::string name = std::string("house-") + c.name + ".json";  // cases run side by side
  if (c.file) ASSERT_TRUE(AppData::WriteText(name, c.file));
  auto ads = HouseAds::Make(true, c.file ? name : "missing.json");
  EXPECT_EQ(ads->Fill(), c.fill);
  EXPECT_FLOAT_EQ(ads->timing().loadSeconds, c.loadSeconds);
}

// Each key falls back by itself: NoFill keeps the default 1 s load time and Slow keeps fill on. In
// BadValues a text is no boolean and -3 is no usable time, so both defaults return.
INSTANTIATE_TEST_SUITE_P(
    House, HouseAdsSettingsTest,
    ::testing::Values(SettingsCase{"None", nullptr, true, 1},
                      SettingsCase{"NoFill", R"({"houseAds": {"fill": false}})", false, 1},
                      SettingsCase{"Slow", R"({"houseAds": {"loadSeconds": 20}})", true, 20},
                      SettingsCase{"BadValues", R"({"houseAds": {"fill": "no", "loadSeconds": -3}})", true, 1},
                      SettingsCase{"NotAnObject", R"({"houseAds": 5})", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
