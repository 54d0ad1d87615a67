// Feature flags: each feature switches on exactly its flags when Validated and nothing when
// Testing; the shipped list turns on what the product decided.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/FeatureManager.h"
#include "game/GameManager.h"
#include "match/MatchFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Button.h"
#include "ui/HubLayout.h"
#include "ui/UIManager.h"

namespace {
using Flag = bool GameManager::*;
// Pairs a flag with its name, so that FlagsOn can read it through the member pointer and a failing
// comparison prints words instead of bare booleans.
struct NamedFlag {
  const char* name;
  Flag flag;
};
// FlagsOn sees only what is listed here. A new flag has to be added, or a feature that switches it
// by mistake would go unnoticed.
const NamedFlag kFlags[] = {
    {"EnableMaps", &GameManager::EnableMaps},
    {"EnablePokedex", &GameManager::EnablePokedex},
    {"EnableNewZoom", &GameManager::EnableNewZoom},
    {"EnableSpeed", &GameManager::EnableSpeed},
    {"EnableMediumSpeed", &GameManager::EnableMediumSpeed},
    {"EnableSkins", &GameManager::EnableSkins},
    {"EnableNewHome", &GameManager::EnableNewHome},
    {"EnableAchievements", &GameManager::EnableAchievements},
    {"EnableFeedbacks", &GameManager::EnableFeedbacks},
    {"EnableLevelKill", &GameManager::EnableLevelKill},
    {"EnableLevelZone", &GameManager::EnableLevelZone},
    {"EnableSlowTailBurn", &GameManager::EnableSlowTailBurn},
    {"CrownDisabled", &GameManager::CrownDisabled},
    {"EnableAntiSuicide", &GameManager::EnableAntiSuicide},
    {"HideUI", &GameManager::HideUI},
    {"HidePlayer", &GameManager::HidePlayer},
    {"UnlockSkins", &GameManager::UnlockSkins},
    {"EnableBanner", &GameManager::EnableBanner},
    {"EnableCoins", &GameManager::EnableCoins},
    {"EnableNewCutAlgo", &GameManager::EnableNewCutAlgo},
};

// Both booleans default to false, so a row names them only where they matter. They are filled by
// position: a row that needs `zoom` must also spell out `speeds`, as FeatureZoom does.
struct FeatureCase {
  std::string feature;
  std::set<std::string> flags;  // switched on when Validated (beyond what is on from the start)
  bool speeds = false;          // SetSpeedValues(0)
  bool zoom = false;            // camera bounds 15 and 20
};

// The three skin features differ by little: FeatureSkinCoins lacks EnableAchievements, and
// FeatureSkinGrowing adds EnableLevelKill to what FeatureSkin switches on.
const FeatureCase kFeatures[] = {
    {"FeatureMaps", {"EnableMaps"}},
    {"FeatureMediumSpeed", {"EnableMediumSpeed"}, true},
    {"FeatureNewCutAlgo", {}},  // on from the start: the game has no other cutting rules
    {"FeaturePokedex", {"EnablePokedex"}},
    {"FeatureSkin", {"EnableSkins", "EnableAchievements", "EnableFeedbacks", "EnableNewHome"}},
    {"FeatureSkinCoins", {"EnableSkins", "EnableFeedbacks", "EnableNewHome"}},
    {"FeatureSkinGrowing", {"EnableSkins", "EnableAchievements", "EnableFeedbacks", "EnableNewHome", "EnableLevelKill"}},
    {"FeatureSlowerTrail", {"EnableSlowTailBurn"}},
    {"FeatureSpeed", {"EnableSpeed"}, true},
    {"FeatureWithoutCrown", {"CrownDisabled"}},
    {"FeatureZoom", {"EnableNewZoom"}, false, true},
};

// Returns the whole set rather than a yes or no for one flag, so a comparison also catches flags
// that were switched on without being expected.
std::set<std::string> FlagsOn(const GameManager& game) {
  std::set<std::string> on;
  for (const NamedFlag& f : kFlags)
    if (game.*(f.flag)) on.insert(f.name);
  return on;
}

// The parameter is one row of kFeatures together with whether the feature is Validated (true) or
// Testing (false).
class FeatureTest : public ::testing::TestWithParam<std::tuple<FeatureCase, bool>> {
public:
  void SetUp() override {
    // A new store for each case, so nothing saved by one case reaches the next.
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    // The game controller is loaded first and on its own, which lets SetUp change its values
    // before AddFeature brings the feature in.
    scene.Load([&](Scene& s) { game = s.CreateObject("GameManagers")->AddComponent<GameManager>(); });
    // Values no feature would set, so a feature's effect shows.
    game->CameraMinSize = 21;
    game->CameraMaxSize = 33;
    game->IASpeed = game->PlayerSpeed = 99;
  }
  void TearDown() override { Log::SetSink({}); }

  // The feature manager's object with one feature, made after the game controller exists.
  void AddFeature(const std::string& name, bool validated) {
    // The raw strings end just inside the JSON quotes, so the name and state drop in between them.
    // For FeatureMaps this gives
    // {"features":[{"name":"FeatureMaps","state":"Validated","ABGroup":"B"}]}.
    const std::string json = std::string(R"({"features":[{"name":")") + name + R"(","state":")" +
                             (validated ? "Validated" : "Testing") + R"(","ABGroup":"B"}]})";
    scene.Load([&](Scene& s) {
      GameObject* features = s.CreateObject("FeatureManager");
      // AddFeatures returns how many features it accepted. A failed ASSERT leaves only this
      // lambda, not the test; the FeatureManager is then not added.
      ASSERT_EQ(FeatureManager::AddFeatures(s, *features, json), 1);
      features->AddComponent<FeatureManager>();
    });
  }

  Scene scene;
  GameManager* game = nullptr;
};

TEST_P(FeatureTest, ValidatedSwitchesItsFlagsTestingNothing) {
  const auto& [c, validated] = GetParam();
  // Taken before the feature is added, because some flags, such as EnableNewCutAlgo, are on from
  // the start and must not be credited to the feature.
  const std::set<std::string> before = FlagsOn(*game);
  AddFeature(c.feature, validated);
  std::set<std::string> expected = before;
  // Testing leaves the expectation equal to the starting set, so one comparison serves both
  // states.
  if (validated) expected.insert(c.flags.begin(), c.flags.end());
  EXPECT_EQ(FlagsOn(*game), expected);
  const bool speeds = validated && c.speeds, zoom = validated && c.zoom;
  // 99, 21 and 33 are the values from SetUp, so seeing them again proves the feature didn't touch
  // them. A Validated FeatureSpeed gives 10 and 11, and a Validated FeatureZoom gives 15 and 20.
  EXPECT_FLOAT_EQ(game->IASpeed, speeds ? 10 : 99);
  EXPECT_FLOAT_EQ(game->PlayerSpeed, speeds ? 11 : 99);
  EXPECT_FLOAT_EQ(game->CameraMinSize, zoom ? 15 : 21);
  EXPECT_FLOAT_EQ(game->CameraMaxSize, zoom ? 20 : 33);
}

// Eleven features in two states make 22 tests, with names such as FeatureMapsTesting.
INSTANTIATE_TEST_SUITE_P(Features, FeatureTest, ::testing::Combine(::testing::ValuesIn(kFeatures), ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param).feature + (std::get<1>(info.param) ? "Validated" : "Testing");
                         });

TEST(FeatureListTest, UnknownNamesAreSkippedAndAStrangeStateCountsAsTesting) {
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view, std::string_view m) {
    if (level == LogLevel::Warning) warnings.emplace_back(m);
  });
  Scene scene;
  GameManager* game = nullptr;
  scene.Load([&](Scene& s) {
    game = s.CreateObject("GameManagers")->AddComponent<GameManager>();
    GameObject* features = s.CreateObject("FeatureManager");
    // The count is 2 out of 3: the unknown name is left out, while FeatureMaps is accepted in
    // spite of its odd state.
    EXPECT_EQ(FeatureManager::AddFeatures(s, *features,
                                          R"({"features":[{"name":"FeatureTeleport","state":"Validated"},
                                                          {"name":"FeatureMaps","state":"validated"},
                                                          {"name":"FeatureSlowerTrail","state":"Validated"}]})"),
              2);
    features->AddComponent<FeatureManager>();
  });
  // The sink holds a reference to the local `warnings`, so it is removed before that goes out of
  // scope.
  Log::SetSink({});
  EXPECT_FALSE(game->EnableMaps) << "\"validated\" is not Validated";
  EXPECT_TRUE(game->EnableSlowTailBurn);
  // One warning for the unknown name and one for the state that wasn't recognised. The comparison
  // is case-sensitive.
  EXPECT_EQ(warnings.size(), 2u);
  // Text that can't be parsed adds nothing and returns 0 instead of throwing.
  EXPECT_EQ(FeatureManager::AddFeatures(scene, *scene.CreateObject("x"), "not json"), 0);
}

TEST(FeatureListTest, AnInactiveFeatureObjectIsNotApplied) {
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  Scene scene;
  GameManager* game = nullptr;
  scene.Load([&](Scene& s) {
    game = s.CreateObject("GameManagers")->AddComponent<GameManager>();
    GameObject* features = s.CreateObject("FeatureManager");
    FeatureManager::AddFeatures(s, *features, R"({"features":[{"name":"FeatureWithoutCrown","state":"Validated"}]})");
    // Each feature is a child object of the manager's. This one is switched off before
    // FeatureManager is added, so it is already inactive when the features are applied.
    features->transform().GetChild(0)->gameObject().SetActive(false);
    features->AddComponent<FeatureManager>();
  });
  EXPECT_FALSE(game->CrownDisabled);
}

using ShippedFeaturesTest = MatchFixture;

// The full set is compared, so a change to the shipped features has to be made here too.
// EnableCoins belongs to no row of kFeatures, and EnableNewCutAlgo is on without any feature.
TEST_F(ShippedFeaturesTest, SkinsCoinsFeedbackLevelsFromKillsAndTheNewHomeAreOnTheRestOff) {
  const std::set<std::string> expected = {"EnableMaps",     "EnablePokedex",   "EnableSkins",        "EnableNewHome",
                                          "EnableFeedbacks", "EnableLevelKill", "EnableAchievements", "EnableCoins",
                                          "EnableNewCutAlgo"};
  EXPECT_EQ(FlagsOn(*game), expected);
  ASSERT_NE(FeatureManager::instance, nullptr);
}
}  // namespace

namespace {
// The home screen offers the map list only where the maps feature is on.
class MapsButtonTest : public ::testing::TestWithParam<bool> {};

TEST_P(MapsButtonTest, TheMapsButtonShowsOnlyWithMapsOn) {
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  TempFolder data;  // the game controller reads the bots' file there
  AppData::SetFolder(data.Path());
  const bool validated = GetParam();
  // Declared after `data`, so the scene is destroyed before the folder object is.
  Scene scene;
  UIManager* hub = nullptr;
  GameManager* game = nullptr;
  scene.Load([&](Scene& s) {
    // The hub is built in the same load and ahead of the features, so its button exists when the
    // maps flag is decided.
    hub = HubLayout::Build(s);
    game = s.CreateObject("GameManagers")->AddComponent<GameManager>();
    GameObject* features = s.CreateObject("FeatureManager");
    const std::string json = std::string(R"({"features":[{"name":"FeatureMaps","state":")") +
                             (validated ? "Validated" : "Testing") + R"("}]})";
    ASSERT_EQ(FeatureManager::AddFeatures(s, *features, json), 1);
    features->AddComponent<FeatureManager>();
  });
  // Stops here if the load didn't get as far as building the button, since the lines below
  // dereference it.
  ASSERT_TRUE(hub && hub->mapRefs.MapsButton);
  EXPECT_EQ(game->EnableMaps, validated);
  // Looks at the button's own switch, not at whether it is visible, so the result doesn't depend
  // on which screen is open.
  EXPECT_EQ(hub->mapRefs.MapsButton->gameObject().activeSelf(), validated);
}

INSTANTIATE_TEST_SUITE_P(Features, MapsButtonTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Validated" : "Testing"); });
}  // namespace
