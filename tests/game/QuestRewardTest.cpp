// The quests' and the calendar's rewards that reach outside them, played through the hub as a
// finger would: the rewarded videos of the double reward, a missed day's catch-up and the bonus
// after a collection (through the video gate and a scripted ad platform), the map gift's
// environment, and the share quest's share.
#include <gtest/gtest.h>

#include <string>

#include "common/GameExtension.h"
#include "common/LocalDateTime.h"
#include "game/EnvironmentController.h"
#include "game/VideoGateFixture.h"
#include "looks/SkinIcons.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"
#include "progression/QuestController.h"
#include "ui/AlertController.h"
#include "ui/QuestPanel.h"

namespace {
class QuestRewardTest : public VideoGateFixture {
public:
  QuestPanel& view() { return *QuestPanel::Instance; }
  QuestController& quests() { return *QuestController::api; }

  // A widget `path` ("Day2/DayReCheckin") under the shown object `root`; none when missing.
  GameObject* Under(const std::string& root, const std::string& path) {
    GameObject* top = canvas().Find(root);
    if (!top) return nullptr;
    Transform* t = &top->transform();
    size_t from = 0;
    while (t && from <= path.size()) {
      const size_t slash = path.find('/', from);
      t = t->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
  }
  // The row of a listed quest in the open panel, by its index text.
  GameObject* RowOf(int questId) {
    if (!view().rows) return nullptr;
    for (Transform* row : view().rows->transform().children())
      if (Transform* index = row->Find("QuestIndex"))
        if (Text* t = index->gameObject().GetComponent<Text>(); t && t->text == std::to_string(questId))
          return &row->gameObject();
    return nullptr;
  }
  std::string RowText(int questId, const std::string& child) {
    GameObject* row = RowOf(questId);
    Transform* t = row ? row->transform().Find(child) : nullptr;
    Text* text = t ? t->gameObject().GetComponentInChildren<Text>() : nullptr;
    return text ? text->text : "<no " + child + ">";
  }
  // Collects a complete quest through the open panel's GET.
  bool PressGet(int questId) {
    GameObject* row = RowOf(questId);
    Transform* get = row ? row->transform().Find("QuestMain") : nullptr;
    return get && Press(&get->gameObject());
  }
  // A video shown, then what the platform does, then the result reaches the offer.
  void Video(bool earned) {
    ASSERT_EQ(ads->rewardedShows, ++shows) << "a video was shown";
    ads->EmitRewardedOpened();
    if (earned) ads->EmitRewarded();
    ads->EmitRewardedClosed();
    ads->rewardedLoaded = true;
    Step(2);
  }
  int shows = 0;
};

// ---- The calendar: a missed day caught up through its video, and the bonus after it.

class CatchUpTest : public QuestRewardTest {
public:
  void BeforeScene() override {
    QuestRewardTest::BeforeScene();
    // Day 4 of a cycle with only day 1 collected: days 2 and 3 were missed.
    const LocalDateTime first = LocalDateTime::Today().AddDays(-3);
    PlayerPrefs::SetString("Firs_Day_Reward", std::to_string(GameExtension::convertDateTimeToLong(first)));
    PlayerPrefs::SetString("day_received", "1,0,0,0,0,0,0");
  }
  void OpenCalendar() {
    ASSERT_TRUE(Press("DailyTile"));
    ASSERT_TRUE(view().dailyPanel->activeSelf());
  }
  GameObject* CatchUp(int day) { return Under("DailyDialog", "Day" + std::to_string(day) + "/DayReCheckin"); }
};

TEST_F(CatchUpTest, AVideoCatchesUpTheMissedDayThenOffersItsBonus) {
  OpenCalendar();
  EXPECT_EQ(TextOf("DailyCounter"), "1/6");
  ASSERT_TRUE(CatchUp(2) && CatchUp(2)->activeInHierarchy());
  EXPECT_FALSE(CatchUp(4)->activeInHierarchy()) << "today is collected without a video";
  const int coins = game->Coins();
  ASSERT_TRUE(Press(CatchUp(2)));
  EXPECT_EQ(game->Coins(), coins) << "nothing before the video ends";
  EXPECT_TRUE(PlayerPrefs::HasKey("DailyReCheckIn")) << "the gate counts the catch-up's own wait";
  Video(true);
  EXPECT_EQ(game->Coins(), coins + 4000);
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "1,1,0,0,0,0,0") << "stored with the grant";
  EXPECT_EQ(TextOf("DailyCounter"), "2/6");
  EXPECT_FALSE(CatchUp(2)->activeInHierarchy());
  EXPECT_EQ(TextOf("AlertText"), "Received <color=#FDCF00>4000 Gold</color>");

  // The alert's OK opens the bonus offer for the same amount.
  ASSERT_TRUE(Press("AlertOk"));
  ASSERT_TRUE(Shown("DailyBonus"));
  EXPECT_NE(TextOf("DailyBonusText").find("4000 Gold"), std::string::npos) << TextOf("DailyBonusText");
  int skins = 0;  // random skins the inventory unlocked
  view().daily->grant.unlockRandom = [&skins, unlock = view().daily->grant.unlockRandom](bool withCars) {
    EXPECT_FALSE(withCars) << "the bonus gives no car";
    std::string icon = unlock(withCars);
    skins += !icon.empty();
    return icon;
  };
  ASSERT_TRUE(Press("DailyBonusWatch"));
  EXPECT_TRUE(PlayerPrefs::HasKey("WatchRecieveDailyBonus"));
  Video(true);
  EXPECT_FALSE(Shown("DailyBonus")) << "paid once, closed";
  const bool paidCoins = game->Coins() == coins + 8000;
  EXPECT_NE(paidCoins, skins == 1) << "either the coins again or a skin: coins " << game->Coins();
  EXPECT_LE(game->Coins(), coins + 8000);
}

struct FailedVideo {
  const char* name;
  bool opened;  // false: the platform could not load it
  const char* alert;
};

class CatchUpFailureTest : public CatchUpTest, public ::testing::WithParamInterface<FailedVideo> {};

TEST_P(CatchUpFailureTest, AVideoThatGaveNothingCollectsNothingAndMayBeTriedAgainAtOnce) {
  OpenCalendar();
  const int coins = game->Coins();
  ASSERT_TRUE(Press(CatchUp(3)));
  ASSERT_EQ(ads->rewardedShows, ++shows);
  if (GetParam().opened) {
    ads->EmitRewardedOpened();
    ads->EmitRewardedClosed();  // closed before the reward
  } else {
    ads->EmitRewardedFailedToLoad("no fill");
  }
  ads->rewardedLoaded = true;
  Step(2);
  EXPECT_EQ(game->Coins(), coins);
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "1,0,0,0,0,0,0");
  EXPECT_EQ(TextOf("AlertText"), GetParam().alert);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_FALSE(Shown("DailyBonus")) << "no collection, no bonus";
  ASSERT_TRUE(CatchUp(3)->activeInHierarchy());
  // Its wait was cleared: a second video plays at once and collects the day.
  ASSERT_TRUE(Press(CatchUp(3)));
  Video(true);
  EXPECT_EQ(game->Coins(), coins + 6000);
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "1,0,1,0,0,0,0");
}

INSTANTIATE_TEST_SUITE_P(Calendar, CatchUpFailureTest,
                         ::testing::Values(FailedVideo{"Closed", true, "Close ads while showing can't recieve Reward"},
                                           FailedVideo{"NotLoaded", false, "Can't load Video right now, Try again later"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatchUpTest, AFailedBonusVideoLeavesTheOfferOpenAndPaysNothing) {
  OpenCalendar();
  ASSERT_TRUE(Press(Under("DailyDialog", "Day4")));  // today's
  ASSERT_TRUE(Press("AlertOk"));
  ASSERT_TRUE(Shown("DailyBonus"));
  const int coins = game->Coins();
  ASSERT_TRUE(Press("DailyBonusWatch"));
  Video(false);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_TRUE(Shown("DailyBonus"));
  EXPECT_EQ(game->Coins(), coins);
  ASSERT_TRUE(Press("DailyBonusClose"));
  EXPECT_FALSE(Shown("DailyBonus"));
  EXPECT_FALSE(view().daily->BonusOffered()) << "declined: not offered again";
}

TEST_F(CatchUpTest, TheBackKeyClosesTheBonusThenTheCalendarBeforeAskingToQuit) {
  auto back = [this] {
    Input::SetKey(Key::Escape, true);
    Step(1);
    Input::SetKey(Key::Escape, false);
    Step(1);
  };
  AlertController& alert = *AlertController::api();
  OpenCalendar();
  ASSERT_TRUE(Press(Under("DailyDialog", "Day4")));
  back();
  EXPECT_TRUE(alert.isShowing) << "the reward alert is answered first";
  EXPECT_TRUE(view().IsDailyOpen());
  ASSERT_TRUE(Press("AlertOk"));
  ASSERT_TRUE(Shown("DailyBonus"));
  back();
  EXPECT_FALSE(Shown("DailyBonus"));
  EXPECT_TRUE(view().IsDailyOpen());
  back();
  EXPECT_FALSE(view().IsDailyOpen());
  EXPECT_FALSE(alert.isShowing) << "closing the calendar does not ask to quit";
  back();
  EXPECT_EQ(TextOf("AlertText"), "Do you wanna quit game?");
}

// The reward alert of a collected day: coins are the text with the celebration sound and no
// picture; day 7's car and a bonus skin show that skin's own picture.
struct DayGift {
  const char* name;
  int daysAgo;           // the cycle's first day
  const char* received;  // "day_received" before
  int day;               // the day collected (1..7)
};

class DayAlertTest : public CatchUpTest, public ::testing::WithParamInterface<DayGift> {
public:
  void BeforeScene() override {
    CatchUpTest::BeforeScene();
    const LocalDateTime first = LocalDateTime::Today().AddDays(-GetParam().daysAgo);
    PlayerPrefs::SetString("Firs_Day_Reward", std::to_string(GameExtension::convertDateTimeToLong(first)));
    PlayerPrefs::SetString("day_received", GetParam().received);
  }
  UIImage* Picture() { return canvas().Find<UIImage>("AlertItemIcon"); }
};

TEST_P(DayAlertTest, CoinsSoundAndASkinShowsItsPicture) {
  OpenCalendar();
  const int effects = audio->EffectCount();
  const std::string car = view().daily->Day7Car();  // before it is owned
  ASSERT_TRUE(Press(Under("DailyDialog", "Day" + std::to_string(GetParam().day))));
  ASSERT_TRUE(Shown("AlertText"));
  ASSERT_NE(Picture(), nullptr);
  InventoryManager& inv = *InventoryManager::instance;
  if (GetParam().day < 7) {
    EXPECT_FALSE(Picture()->gameObject().activeInHierarchy()) << "coins: no picture";
    EXPECT_EQ(audio->EffectCount(), effects + 1);
    EXPECT_EQ(audio->LastEffect(), "celebrate");
  } else {
    ASSERT_FALSE(car.empty()) << "day 7 gives a car";
    EXPECT_TRUE(Picture()->gameObject().activeInHierarchy());
    EXPECT_EQ(Picture()->texture, SkinIcons::Of(ItemShopType::Car, *inv.GetSkin(car), SkinIcons::PlayerPaint()));
  }
  // The bonus offer's skin shows its picture too: the video's draw is made to pass the coins'
  // 0.7 (the first seed whose next number does).
  ASSERT_TRUE(Press("AlertOk"));
  ASSERT_TRUE(Shown("DailyBonus"));
  std::string icon;
  view().daily->grant.unlockRandom = [&icon, unlock = view().daily->grant.unlockRandom](bool withCars) {
    return icon = unlock(withCars);
  };
  ASSERT_TRUE(Press("DailyBonusWatch"));
  uint64_t seed = 1;
  for (Random::InitState(seed); Random::value() < 0.7f;) Random::InitState(++seed);
  Random::InitState(seed);
  Video(true);
  ASSERT_FALSE(icon.empty()) << "the draw gave a skin";
  ItemShopType kind{};
  const SkinRecord* skin = inv.RecordOfIcon(icon, kind);
  ASSERT_NE(skin, nullptr) << icon;
  EXPECT_TRUE(Picture()->gameObject().activeInHierarchy());
  EXPECT_EQ(Picture()->texture, SkinIcons::Of(kind, *skin, SkinIcons::PlayerPaint()));
}

INSTANTIATE_TEST_SUITE_P(Calendar, DayAlertTest,
                         ::testing::Values(DayGift{"Day4Coins", 3, "1,0,0,0,0,0,0", 4},
                                           DayGift{"Day7Car", 6, "1,1,1,1,1,1,0", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same catch-up with the house video of the desktop and headless builds, drawn over the
// game: watched to its end it collects the day, closed early it collects nothing.
class HouseCatchUpTest : public CatchUpTest, public ::testing::WithParamInterface<bool> {
public:
  void BeforeScene() override {
    CatchUpTest::BeforeScene();
    house = Services::Install(std::make_unique<SimulatedAdsService>(SimulatedAdsService::DesktopTiming()));
    ads = nullptr;  // the scripted platform is gone
  }
  SimulatedAdsService* house = nullptr;
};

TEST_P(HouseCatchUpTest, TheHouseVideoCollectsTheDayOnlyWhenWatchedToItsEnd) {
  const bool watched = GetParam();
  StepSeconds(1.2f);  // the first video loads
  ASSERT_TRUE(house->IsRewardedLoaded());
  OpenCalendar();
  const int coins = game->Coins();
  ASSERT_TRUE(Press(CatchUp(2)));
  StepSeconds(1.1f);
  ASSERT_TRUE(Shown("HouseVideo"));
  if (watched) {
    StepSeconds(6);
  } else {
    StepSeconds(2.2f);
    ASSERT_TRUE(Press("HouseVideoClose"));
    Step(20);
  }
  EXPECT_FALSE(Shown("HouseVideo"));
  EXPECT_EQ(game->Coins(), watched ? coins + 4000 : coins);
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), watched ? "1,1,0,0,0,0,0" : "1,0,0,0,0,0,0");
  EXPECT_EQ(TextOf("AlertText"), watched ? "Received <color=#FDCF00>4000 Gold</color>"
                                         : "Close ads while showing can't recieve Reward");
}

INSTANTIATE_TEST_SUITE_P(Calendar, HouseCatchUpTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Watched" : "Closed"); });

// ---- The double reward.

constexpr const char* kGoldAndEnergy =
    R"({"quest_version":1,"quest_data":{"5":[{"quest_id":1,"quest_name":"Own 2%","need":2,"is_hard":1,)"
    R"("gift":[{"gift":"gold","quantity":150},{"gift":"energy","quantity":3}]}]}})";

class DoubleRewardTest : public QuestRewardTest {
public:
  // Quest 1 complete and collected through the panel: the reward dialog is up.
  void Collect() {
    ASSERT_TRUE(quests().Load(kGoldAndEnergy, ""));
    quests().checkOwnedZone(5);
    ASSERT_TRUE(Press("QuestTile"));
    coins = game->Coins();
    lives = game->lifeCount();
    ASSERT_TRUE(PressGet(1));
    ASSERT_TRUE(Shown("QuestReward"));
    ASSERT_EQ(game->Coins(), coins + 150);
    ASSERT_EQ(game->lifeCount(), lives + 3);
  }
  int coins = 0, lives = 0;
};

TEST_F(DoubleRewardTest, TheVideoPaysTheGoldExactlyOnceMoreWithTheEnergyBonus) {
  game->setLifeCount(5);
  Collect();
  ASSERT_TRUE(Shown("QuestRewardDouble"));
  ASSERT_TRUE(Press("QuestRewardDouble"));
  EXPECT_EQ(game->Coins(), coins + 150) << "nothing before the video ends";
  EXPECT_TRUE(PlayerPrefs::HasKey("DoubleRewardQuest"));
  EXPECT_FALSE(PlayerPrefs::HasKey("DailyReCheckIn"));
  Video(true);
  EXPECT_EQ(game->Coins(), coins + 300) << "the gold twice, the energy gift not again";
  EXPECT_EQ(game->lifeCount(), lives + 3 + 4) << "a hard quest's bonus: 4 lives";
  EXPECT_EQ(TextOf("QuestRewardGifts"), "150 gold\n4 energy");
  EXPECT_FALSE(Shown("QuestRewardDouble"));
  // Once: after the offer's wait, the button pressed again (as a stale press would) shows no
  // video and pays nothing.
  StepSeconds(6);
  view().btnDouble->SetActive(true);
  ASSERT_TRUE(Press("QuestRewardDouble"));
  EXPECT_EQ(ads->rewardedShows, shows);
  if (ads->rewardedShows > shows) Video(true);
  EXPECT_EQ(game->Coins(), coins + 300);
}

TEST_F(DoubleRewardTest, AClosedVideoPaysNothingMoreAndTheDialogClosesWithItsAlert) {
  Collect();
  ASSERT_TRUE(Press("QuestRewardDouble"));
  Video(false);
  EXPECT_EQ(TextOf("AlertText"), "Close ads while showing can't recieve Reward");
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_FALSE(Shown("QuestReward"));
  EXPECT_EQ(game->Coins(), coins + 150);
  EXPECT_EQ(game->lifeCount(), lives + 3);
}

// ---- No video to watch now: each offer says why and nothing is shown.

struct NoVideo {
  const char* name;
  bool online;
  const char* alert;
};

class NoVideoTest : public DoubleRewardTest, public ::testing::WithParamInterface<NoVideo> {};

TEST_P(NoVideoTest, TheDoubleSaysWhyAndKeepsItsOffer) {
  Collect();
  ads->rewardedLoaded = false;
  FakeHttpClient probe;
  if (!GetParam().online) GoOffline(probe);
  ASSERT_TRUE(Press("QuestRewardDouble"));
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_EQ(TextOf("AlertText"), GetParam().alert);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_TRUE(Shown("QuestRewardDouble")) << "it may be tried when a video is there";
  EXPECT_EQ(game->Coins(), coins + 150);
}

INSTANTIATE_TEST_SUITE_P(Quests, NoVideoTest,
                         ::testing::Values(NoVideo{"Online", true, "Can't watch video right now!"},
                                           NoVideo{"Offline", false, "No internet connection"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatchUpTest, WithoutAVideoTheCatchUpSaysWhy) {
  ads->rewardedLoaded = false;
  OpenCalendar();
  ASSERT_TRUE(Press(CatchUp(2)));
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_EQ(TextOf("AlertText"), "No rewards video now, Try again later");
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "1,0,0,0,0,0,0");
}
// ---- The map gift: an environment won.

constexpr const char* kMapGifts =
    R"({"quest_version":1,"quest_data":{"8":[)"
    R"({"quest_id":1,"quest_name":"Lead in Snow","need":1,"next_quest":2,)"
    R"("gift":[{"gift":"gold","quantity":10},{"gift":"unlockMap","quantity":"Desert Map"}]},)"
    R"({"quest_id":2,"quest_name":"Lead in Snow again","need":1,"require_quest":1,)"
    R"("gift":[{"gift":"gold","quantity":20},{"gift":"unlockMap","quantity":"Desert Map"}]}]}})";

TEST_F(QuestRewardTest, TheMapGiftUnlocksTheDesertKeepsItAndIsHiddenOnceWon) {
  ASSERT_TRUE(quests().Load(kMapGifts, ""));
  quests().checkTop1InMap(1);
  ASSERT_TRUE(Press("QuestTile"));
  EXPECT_EQ(RowText(1, "QuestGift1"), "Desert Map");
  EXPECT_EQ(RowText(2, "QuestGift1"), "Desert Map") << "not won yet";
  ASSERT_FALSE(EnvironmentController::api()->unlockedInviroment(EnvironmentType::Desert));

  ASSERT_TRUE(PressGet(1));
  EXPECT_TRUE(EnvironmentController::api()->unlockedInviroment(EnvironmentType::Desert));
  const auto stored = EnvironmentController::ParseUnlocked(PlayerPrefs::GetString(EnvironmentController::ENVIROMENT_UNLOCKED));
  EXPECT_EQ(stored.back(), EnvironmentType::Desert) << "stored as won last";
  // The pop-up first, the reward dialog once it is closed.
  ASSERT_TRUE(Shown("UnlockMapAlert"));
  EXPECT_EQ(TextOf("txtMapName"), "Desert Unlocked");
  EXPECT_FALSE(Shown("QuestReward"));
  ASSERT_TRUE(Press("btnOk"));
  EXPECT_FALSE(Shown("UnlockMapAlert"));
  EXPECT_TRUE(Shown("QuestReward"));
  EXPECT_TRUE(Shown("QuestPanel")) << "the list is back under the dialog";
  ASSERT_TRUE(Press("QuestRewardOk"));
  EXPECT_EQ(RowText(2, "QuestGift0"), "20 gold");
  EXPECT_EQ(RowText(2, "QuestGift1"), "<no QuestGift1>") << "its map is won: the gift is hidden";

  // A restart reads the environment back: the gift stays hidden and the game plays the desert.
  Restart();
  ASSERT_TRUE(quests().Load(kMapGifts, ""));
  ASSERT_NE(quests().Find(2), nullptr);
  EXPECT_EQ(quests().ShownGifts(*quests().Find(2)).size(), 1u);
  EXPECT_EQ(EnvironmentController::api()->lstInviromentUnlocked.back(), EnvironmentType::Desert);
  // Collecting it announces no map: the desert was won already.
  ASSERT_EQ(quests().getCurQuest()->questID, 2);
  quests().checkTop1InMap(1);
  ASSERT_TRUE(Press("QuestTile"));
  ASSERT_TRUE(PressGet(2));
  EXPECT_FALSE(Shown("UnlockMapAlert"));
  EXPECT_TRUE(Shown("QuestReward"));
}

// ---- The share quest: a share through the device's share sheet.

TEST_F(QuestRewardTest, TheShareQuestSharesTheScreenAndCountsTheShare) {
  ASSERT_TRUE(quests().Load(R"({"quest_version":1,"quest_data":{"2":[{"quest_id":1,"quest_name":"Share the game",)"
                            R"("need":1,"gift":[{"gift":"gold","quantity":200}]}]}})",
                            ""));
  ASSERT_TRUE(Press("QuestTile"));
  ASSERT_EQ(RowText(1, "QuestMain"), "SHARE");
  ASSERT_TRUE(PressGet(1));
  Step(1);
  ASSERT_EQ(share->History().size(), 1u) << "one share, through the share service";
  EXPECT_EQ(share->History()[0].text, GameExtension::getStoreURL());
  EXPECT_TRUE(quests().Find(1)->questIsDone());
  EXPECT_EQ(RowText(1, "QuestMain"), "GET") << "the open list shows it";
  const int coins = game->Coins();
  ASSERT_TRUE(PressGet(1));
  EXPECT_EQ(game->Coins(), coins + 200);
  EXPECT_EQ(share->History().size(), 1u) << "collecting shares nothing";
}
}  // namespace
