// Coins, the best share, the settings, the home badges and the daily reminder: what is stored,
// what the hub shows, and what a damaged store gives.
#include <gtest/gtest.h>

#include "common/GameExtension.h"
#include "common/LocalDateTime.h"
#include "game/GameManager.h"
#include "game/GameServicesFixture.h"
#include "platform/render/Image.h"
#include "platform/scene/Application.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIImage.h"

namespace {
using EconomyTest = GameServicesFixture;

struct SpendCase {
  const char* name;
  int balance, spend;
  bool spent;
  // The balance expected afterwards, in memory, in the store and on the label alike.
  int after;
};
void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class SpendCoinsTest : public GameServicesFixture, public ::testing::WithParamInterface<SpendCase> {};

// The limits are inclusive at the top: 100 of 100 can be spent, 101 cannot. A negative amount is
// refused too, since subtracting -5 would raise the balance to 105. A refusal leaves the balance
// unchanged in all three places.
TEST_P(SpendCoinsTest, SpendsOnlyWhatTheBalanceHolds) {
  const SpendCase& c = GetParam();
  // Runs even for a balance of 0, which stores the key; the -1 default below can then tell a
  // stored 0 from a missing key.
  game->AddCoins(c.balance);
  EXPECT_EQ(game->SpendCoins(c.spend), c.spent);
  EXPECT_EQ(game->Coins(), c.after);
  EXPECT_EQ(PlayerPrefs::GetInt("playerCoin", -1), c.after);
  EXPECT_EQ(TextOf("CoinsCounter"), std::to_string(c.after));
}

INSTANTIATE_TEST_SUITE_P(Coins, SpendCoinsTest,
                         ::testing::Values(SpendCase{"Part", 100, 40, true, 60}, SpendCase{"All", 100, 100, true, 0},
                                           SpendCase{"OneShort", 100, 101, false, 100},
                                           SpendCase{"FromNothing", 0, 1, false, 0},
                                           SpendCase{"NegativeAmount", 100, -5, false, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, AddingCoinsStoresAtOnceAndRefusesANegativeAmount) {
  EXPECT_FALSE(PlayerPrefs::HasKey("playerCoin"));
  game->AddCoins(0);
  EXPECT_EQ(PlayerPrefs::GetInt("playerCoin", -1), 0) << "0 coins still stores the balance";
  game->AddCoins(250);
  // Refused with a warning instead of being taken as spending; the balance stays at 250 rather
  // than falling to -50.
  game->AddCoins(-300);
  EXPECT_EQ(game->Coins(), 250);
  EXPECT_TRUE(Warned("AddCoins(-300)"));
}

TEST_F(EconomyTest, ScoreRewardRoundsHalvesToEven) {
  EXPECT_EQ(GameManager::GetCoinsRewardFromScore(37.25f), 372);
  EXPECT_EQ(GameManager::GetCoinsRewardFromScore(37.75f), 378);
  EXPECT_EQ(GameManager::GetCoinsRewardFromKill(3), 30);
}

struct BadgeCase {
  const char* name;
  int coins;
  // shopOpened writes the "shoppeed" key; the other two are the badge's state before and after the
  // coins are added.
  bool shopOpened, shownBefore, shownAfter;
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }
class ShopBadgeTest : public GameServicesFixture, public ::testing::WithParamInterface<BadgeCase> {};

// At 5000 coins the badge is switched on. Below that it is switched off once the shop has been
// opened, and otherwise left as it was, which is why 4999 coins appear with both starting states.
TEST_P(ShopBadgeTest, ShowsFromFiveThousandCoins) {
  const BadgeCase& c = GetParam();
  // Stored before AddCoins, because adding coins is what updates the badge.
  if (c.shopOpened) PlayerPrefs::SetInt("shoppeed", 1);
  GameObject* badge = canvas().Find("ShopBadge");
  ASSERT_NE(badge, nullptr);
  badge->SetActive(c.shownBefore);
  game->AddCoins(c.coins);
  EXPECT_EQ(badge->activeSelf(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Badges, ShopBadgeTest,
                         ::testing::Values(BadgeCase{"Below_NeverOpened_StaysOff", 4999, false, false, false},
                                           BadgeCase{"Below_NeverOpened_StaysOn", 4999, false, true, true},
                                           BadgeCase{"AtThreshold", 5000, false, false, true},
                                           BadgeCase{"Below_Opened_Hidden", 4999, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 20 must not replace the 30, and the bar shows the share as a fraction, 30 / 100 = 0.3. In
// map mode 50 becomes the best in memory while the stored key keeps 30.
TEST_F(EconomyTest, BestShareIsStoredOnlyWhenBeatenAndNotInMapMode) {
  game->CheckBestScore(30);
  game->CheckBestScore(20);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", -1), 30);
  EXPECT_FLOAT_EQ(canvas().Find<UIImage>("BestBar")->fillAmount, 0.3f);
  game->SetMapsGame(true);
  game->CheckBestScore(50);
  EXPECT_FLOAT_EQ(game->BestScore(), 50);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", -1), 30) << "a map's best never touches the arena's";
}

TEST_F(EconomyTest, TheHumansDeathWritesItsShareAsTheBest) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  GrowTo(human->PlayerZone(), 20);
  // Read before the death and kept as a plain number, because the human belongs to the match that
  // Restart ends.
  const float share = human->_zonePercent;
  // Makes sure the zone really grew, so the comparisons below are not met by a share near zero.
  ASSERT_GT(share, 1);
  human->KillPlayer(false, false);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", -1), share);
  // From here the best share has to come from the store, not from what the game held in memory.
  Restart();
  EXPECT_FLOAT_EQ(game->BestScore(), share);
  EXPECT_FLOAT_EQ(canvas().Find<UIImage>("BestBar")->fillAmount, share / 100);
}

// Each Set call flips its setting and returns the new state, so the first call gives false and the
// one after the restart gives true.
TEST_F(EconomyTest, SoundAndMusicSettingsReachTheAudioAndSurviveARestart) {
  EXPECT_TRUE(audio->EffectsOn());
  EXPECT_FALSE(game->SetSound());
  EXPECT_FALSE(audio->EffectsOn());
  game->PlaySound("coin");
  EXPECT_EQ(audio->EffectCount(), 0) << "no effect is asked for with sound off";
  EXPECT_FALSE(game->SetMusic());
  EXPECT_FALSE(audio->MusicOn());
  EXPECT_EQ(audio->Music(), "");
  EXPECT_FALSE(game->SetVibration());
  // The -1 default separates a setting stored as off from one that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_SOUND", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_MUSIC", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_VIBRATION", -1), 0);
  Restart();
  EXPECT_FALSE(game->Sound());
  EXPECT_FALSE(game->Music());
  EXPECT_FALSE(game->Vibrations());
  EXPECT_FALSE(audio->EffectsOn()) << "the stored setting reaches the audio at start-up";
  // Flips from the stored off state; had the restart fallen back to on, this would return false.
  EXPECT_TRUE(game->SetSound());
  EXPECT_TRUE(audio->EffectsOn());
}

// ---- Daily-reward badge: a seven-day cycle from "Firs_Day_Reward"

struct DailyCase {
  const char* name;
  // 0 means the cycle began today, so one day is due; 2 means three days are due.
  int daysSinceStart;
  const char* received;  // "day_received"; nullptr: absent
  bool badge;
  bool newCycle;
};
void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.name; }
class DailyBadgeTest : public GameServicesFixture, public ::testing::WithParamInterface<DailyCase> {};

// Sets up a cycle begun some days ago and the days already collected, then asks for the badge. A
// changed start number is the sign that a new cycle began; in that case the collected days must be
// cleared and the first week marked as passed.
TEST_P(DailyBadgeTest, CountsDaysDueAndNotTaken) {
  const DailyCase& c = GetParam();
  // Counted back from today, so the cases hold on whatever date the tests run.
  const LocalDateTime start = LocalDateTime::Today().AddDays(-c.daysSinceStart);
  const std::string startNumber = std::to_string(GameExtension::convertDateTimeToLong(start));
  PlayerPrefs::SetString("Firs_Day_Reward", startNumber);
  if (c.received) PlayerPrefs::SetString("day_received", c.received);
  game->checkDailyLoginNotification();
  EXPECT_EQ(canvas().Find("DailyBadge")->activeSelf(), c.badge);
  EXPECT_EQ(PlayerPrefs::GetString("Firs_Day_Reward") != startNumber, c.newCycle);
  if (c.newCycle) {
    EXPECT_EQ(PlayerPrefs::GetString("day_received"), "0,0,0,0,0,0,0");
    EXPECT_EQ(PlayerPrefs::GetInt("is_Pass_First_Week", 0), 1);
  }
}

// Six days after the start is still the seventh day of the cycle; seven days after begins a new
// one, whose first day is open although all seven were taken before. After two days the first
// three entries matter: 1,1,1 hides the badge and 1,1,0 shows it. Lists that are too short or not
// numeric count as nothing collected, so the badge shows.
INSTANTIATE_TEST_SUITE_P(
    Daily, DailyBadgeTest,
    ::testing::Values(DailyCase{"SixthDayNoneTaken", 6, nullptr, true, false},
                      DailyCase{"SeventhDayStartsANewCycle", 7, "1,1,1,1,1,1,1", true, true},
                      DailyCase{"AllDueTaken", 2, "1,1,1,0,0,0,0", false, false},
                      DailyCase{"TodayOpen", 2, "1,1,0,0,0,0,0", true, false},
                      DailyCase{"DamagedTooFewValues", 2, "1,1", true, false},
                      DailyCase{"DamagedNotNumbers", 0, "x,y,z,1,1,1,1", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The cycle starts today, so just one day is due. The two ones in the short list are not used: had
// they been, that day would count as taken and the badge would be off.
TEST_F(EconomyTest, ADamagedDaysReceivedIsLoggedAndReadAsNothingCollected) {
  PlayerPrefs::SetString("Firs_Day_Reward", std::to_string(GameExtension::convertDateTimeToLong(LocalDateTime::Today())));
  PlayerPrefs::SetString("day_received", "1,1");
  game->checkDailyLoginNotification();
  EXPECT_TRUE(Warned("day_received"));
  EXPECT_TRUE(canvas().Find("DailyBadge")->activeSelf());
}

// ---- The reminder: at the next 06:00 that is at least 900 s away

struct ReminderCase {
  int hour, minute;
  // Seconds from the given time to the reminder.
  int delaySeconds;
};

// At 23:59 there are 60 s to midnight plus six hours, 21660 s. At 5:55 the coming 06:00 is only
// 300 s away, under the 900 s minimum, so the reminder moves a day on: 86400 + 300 = 86700 s. At
// noon it is 18 hours, 64800 s.
TEST_F(EconomyTest, ReminderGoesToSixOClockOfTheNextDay) {
  for (const ReminderCase& c : {ReminderCase{23, 59, 6 * 3600 + 60}, ReminderCase{5, 55, 24 * 3600 + 5 * 60},
                                ReminderCase{12, 0, 18 * 3600}}) {
    clock.wallMs = LocalDateTime{2024, 7, 15, c.hour, c.minute, 0, 0}.ToUnixMilliseconds();
    game->checkShowGameNotification();
    // The loop asks three times on one notifier, so each request has to replace the pending
    // reminder rather than add to it. Being fatal, the check also guards the index below.
    ASSERT_EQ(notes->Pending().size(), 1u) << "one reminder at a time";
    EXPECT_EQ(notes->Pending()[0].delaySeconds, c.delaySeconds) << c.hour << ":" << c.minute;
    EXPECT_EQ(notes->Pending()[0].content, "Happy New Day! Let's receive gifts");
  }
}

// ---- A damaged store gives a log line and a safe value

struct BadStoreCase {
  const char* name;
  // Writes the damaged value. It is a function because the cases are built before a test runs; the
  // write has to wait until the test's own store is in use.
  std::function<void()> store;
  int coins, lives;
  float best;
  const char* warning;
};
void PrintTo(const BadStoreCase& c, std::ostream* os) { *os << c.name; }

class BadStoreTest : public GameServicesFixture, public ::testing::WithParamInterface<BadStoreCase> {
  // Runs before the scene is built, so the game meets the damaged value while it starts; written
  // later, it would miss the start-up read.
  void BeforeScene() override { GetParam().store(); }
};

TEST_P(BadStoreTest, StartsWithASafeValue) {
  const BadStoreCase& c = GetParam();
  EXPECT_EQ(game->Coins(), c.coins);
  EXPECT_EQ(game->lifeCount(), c.lives);
  EXPECT_FLOAT_EQ(game->BestScore(), c.best);
  EXPECT_TRUE(Warned(c.warning)) << c.warning;
}

// Each case damages one key and expects the same start: 0 coins, 20 lives and a best share of 0.
// Values of the wrong kind and values out of range, such as -40 coins or a best of 250 percent,
// have different warnings.
INSTANTIATE_TEST_SUITE_P(
    Store, BadStoreTest,
    ::testing::Values(BadStoreCase{"TextForCoins", [] { PlayerPrefs::SetString("playerCoin", "lots"); }, 0, 20, 0,
                                   "'playerCoin' is not a whole number"},
                      BadStoreCase{"NegativeCoins", [] { PlayerPrefs::SetInt("playerCoin", -40); }, 0, 20, 0,
                                   "'playerCoin' holds -40"},
                      BadStoreCase{"NegativeLives", [] { PlayerPrefs::SetInt("LIFE", -3); }, 0, 20, 0,
                                   "'LIFE' holds -3"},
                      BadStoreCase{"TextForLives", [] { PlayerPrefs::SetString("LIFE", "ten"); }, 0, 20, 0,
                                   "'LIFE' is not a whole number"},
                      BadStoreCase{"BestAbove100", [] { PlayerPrefs::SetFloat("PLAYER_PREFS_BEST_SCORE", 250); }, 0, 20,
                                   0, "'PLAYER_PREFS_BEST_SCORE' holds"},
                      BadStoreCase{"RefillTimeNotANumber",
                                   [] { PlayerPrefs::SetString("LAST_TIME_UPDATELIFE_BY_TIME", "yesterday"); }, 0, 20,
                                   0, "is not a date number"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// The 10 coins held beforehand show that the match adds to the balance. With e coins earned the
// total must be 10 + e; banking at both the death and the end screen would give 10 + 2e.
TEST_F(EconomyTest, TheMatchCoinsAreBankedOnceAtGameOver) {
  game->AddCoins(10);
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->goldForKill = 120;
  human->KillPlayer(false, false);
  // Lets the delay between the death and the end screen pass; the group check below confirms that
  // the screen is up.
  StepSeconds(2.5f);
  ASSERT_EQ(ShownGroups(), "GameOver");
  // The coins of the match and those of its final share.
  const int earned = 120 + GameManager::GetCoinsRewardFromScore(hub->endScore);
  // Shows that the final share paid something, so the sums below really cover both sources.
  EXPECT_GT(earned, 120);
  EXPECT_EQ(TextOf("GameOverCoinText"), "+" + std::to_string(earned));
  EXPECT_EQ(game->Coins(), 10 + earned);
  EXPECT_EQ(PlayerPrefs::GetInt("playerCoin", -1), 10 + earned);
}

// The end is shown twice for the same winner. The 50 coins and the reward for the share must each
// be paid once; paying on each call would double both.
TEST_F(EconomyTest, AWonMatchPaysOnceHoweverOftenItsEndIsShown) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->goldForKill = 50;
  hub->ShowGameOver(true, human);
  hub->ShowGameOver(true, human);  // the winner still stands on the arena
  EXPECT_EQ(game->Coins(), 50 + GameManager::GetCoinsRewardFromScore(human->_zonePercent));
}
}  // namespace

namespace {
TEST_F(EconomyTest, TheShareSendsTheFrameOnceDrawnWithTheStorePage) {
  // Set directly so that the share's event is sent; otherwise the last check would find no such
  // event.
  AnalyticsEvents::isInited = true;
  // No frame has this number, so a capture that never ran cannot pass the check below.
  int framesAtCapture = -1;
  // Stands in for the screen: it notes the frame it is called in and hands over a small red
  // picture whose size and colour can be recognised in the written file.
  game->captureScreen = [&](Image& out) {
    framesAtCapture = Time::frameCount;
    out = Image(3, 2, Color{1, 0, 0, 1});
    return true;
  };
  // Taken before the request, so the capture is measured from the frame in which the share was
  // asked for.
  const int frame = Time::frameCount;
  game->shareOnScocial();
  EXPECT_TRUE(share->History().empty()) << "the frame is not drawn yet";
  Step(1);
  ASSERT_EQ(share->History().size(), 1u);
  EXPECT_EQ(framesAtCapture, frame + 1) << "captured at the end of the next frame";
  EXPECT_EQ(share->History()[0].filePath, AppData::Folder() + "/cache/shared img.png") << "in the data folder";
  Image written;
  ASSERT_TRUE(Image::LoadFile(share->History()[0].filePath, written));
  EXPECT_EQ(written.width, 3);
  // The far corner of a picture 3 wide and 2 high, so the last column and row were written and
  // read back too.
  EXPECT_EQ(written.GetPixel(2, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(share->History()[0].text, GameExtension::getStoreURL());
  EXPECT_EQ(analytics->Events().back(), "Share_Screen_Shoot");
}

// A capture that returns false must not stop the share: the text goes out with no file path, no
// picture is left in the cache, and the callback still runs once.
TEST_F(EconomyTest, AShareWithoutAPictureSendsTheStorePageAlone) {
  int shared = 0;
  game->onShared = [&] { ++shared; };
  game->captureScreen = [](Image&) { return false; };  // the null backend draws nothing
  game->shareOnScocial();
  Step(1);
  ASSERT_EQ(share->History().size(), 1u);
  EXPECT_EQ(share->History()[0].filePath, "");
  EXPECT_EQ(share->History()[0].text, GameExtension::getStoreURL());
  EXPECT_FALSE(AppData::Exists("cache/shared img.png"));
  EXPECT_EQ(shared, 1) << "the share still counts";
}
}  // namespace

namespace {
// The flag is changed before each SetFPS call, which turns it into the cap: 30 when low, 60
// otherwise. Going back to 60 shows that the low rate does not stick.
TEST_F(EconomyTest, TheFrameRateSettingIsTheWindowsCap) {
  EXPECT_EQ(Application::targetFrameRate, 60);
  game->EnableLowFPS = true;
  game->SetFPS();
  EXPECT_EQ(Application::targetFrameRate, 30);
  game->EnableLowFPS = false;
  game->SetFPS();
  EXPECT_EQ(Application::targetFrameRate, 60);
}
}  // namespace
