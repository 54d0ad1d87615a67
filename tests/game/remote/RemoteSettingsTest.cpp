// The remote settings document applied to the video waits and the interstitial chance: what a
// good document sets, what a bad one leaves, and where a bad value stops the application.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/GameConfigData.h"

namespace {
// Applies each JSON document in a table to freshly reset settings and compares the whole outcome:
// the return value, the wait of every kind in kAllViewFor and the interstitial chance. A row lists
// just the waits that should differ from their defaults, so a kind changed by mistake fails too.
// The settings are reached through static calls and outlive a test, which is why the fixture
// resets them before and after. A separate test pins some defaults as plain numbers.
struct DocumentCase {
  std::string name;
  std::string document;
  bool applied;                    // what ApplyDocument reports
  std::map<ViewFor, int> waits;    // kinds whose wait is no longer its default
  float chance;                    // the interstitial chance afterwards
};

// Failing rows with a readable chance give 0.3, so a chance applied by mistake would differ from
// the default 0.5.
const DocumentCase kDocuments[] = {
    {"EnergyWaitAndChance", R"({"ads_config":{"GetMoreLife":600},"interstitial_ads":0.3})", true,
     {{ViewFor::GetMoreLife, 600}}, 0.3f},
    {"KindNamesIgnoreLetterCase", R"({"ads_config":{"GETMORELIFE":600,"extralife":7},"interstitial_ads":0.3})", true,
     {{ViewFor::GetMoreLife, 600}, {ViewFor::ExtraLife, 7}}, 0.3f},
    {"KindsThatAreNotRemoteAndOtherKeysAreIgnored",
     R"({"ads_config":{"DailyReCheckIn":99,"WatchRecieveDailyBonus":99,"Banner":5},"interstitial_ads":0.2,"x":1})", true,
     {}, 0.2f},
    {"ChanceAsTextIsReadAsANumber", R"({"ads_config":{},"interstitial_ads":"0.25"})", true, {}, 0.25f},
    {"WithoutInterstitialNothingApplies", R"({"ads_config":{"GetMoreLife":600}})", false, {}, 0.5f},
    {"ChanceOfTheWrongFormAppliesNothing", R"({"ads_config":{"GetMoreLife":600},"interstitial_ads":"often"})", false,
     {}, 0.5f},
    {"WithoutAdsConfigNothingApplies", R"({"interstitial_ads":0.3})", false, {}, 0.5f},
    {"AdsConfigNotAnObject", R"({"ads_config":[600],"interstitial_ads":0.3})", false, {}, 0.5f},
    {"NotJson", R"({"ads_config":)", false, {}, 0.5f},
    {"NotAnObject", R"([1,2])", false, {}, 0.5f},
    // Document order counts: kinds before the bad value stay applied, the rest and the chance not.
    {"AFractionalWaitStopsThere",
     R"({"ads_config":{"LuckyItemShop":30,"ExtraLife":12.5,"GetMoreLife":600},"interstitial_ads":0.3})", false,
     {{ViewFor::LuckyItemShop, 30}}, 0.5f},
    {"NegativeWaitIsZero", R"({"ads_config":{"Earned5000Gold":-20},"interstitial_ads":0.3})", true,
     {{ViewFor::Earned5000Gold, 0}}, 0.3f},
    {"ChanceAboveOneIsOne", R"({"ads_config":{},"interstitial_ads":7})", true, {}, 1.0f},
    {"ChanceBelowZeroIsZero", R"({"ads_config":{},"interstitial_ads":-0.5})", true, {}, 0.0f},
};

class RemoteSettingsTest : public ::testing::TestWithParam<DocumentCase> {
public:
  void SetUp() override { GameConfigData::ResetAdsConfig(); }
  void TearDown() override { GameConfigData::ResetAdsConfig(); }
};

TEST_P(RemoteSettingsTest, AppliesWhatTheDocumentAllows) {
  const DocumentCase& c = GetParam();
  EXPECT_EQ(GameConfigData::ApplyDocument(c.document), c.applied);
  for (ViewFor kind : kAllViewFor) {
    const auto changed = c.waits.find(kind);
    // A kind's enum value doubles as its default wait in seconds-free form: with GetMoreLife set
    // to 600 the map gives 600, while ExtraLife, absent from the map, is expected at int(kind),
    // which is 0.
    const int expected = changed != c.waits.end() ? changed->second : int(kind);
    EXPECT_EQ(GameConfigData::viewTimeConfig(kind), expected) << ToString(kind);
  }
  EXPECT_FLOAT_EQ(GameConfigData::rateInterstitialAdsConfig(), c.chance);
}

// The row's name becomes the test's name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Documents, RemoteSettingsTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return info.param.name; });

// Literal numbers matter here: the table test derives its defaults from the enum and would follow
// a changed enum value unnoticed.
TEST(RemoteSettingsDefaultsTest, EachKindWaitsItsOwnValueAndTheChanceIsOneHalf) {
  GameConfigData::ResetAdsConfig();
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::GetMoreLife), 300);
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::Earned5000Gold), 901);
  EXPECT_EQ(GameConfigData::viewTimeConfig(ViewFor::ExtraLife), 0);
  EXPECT_FLOAT_EQ(GameConfigData::rateInterstitialAdsConfig(), 0.5f);
}
}  // namespace
