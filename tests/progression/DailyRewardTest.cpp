// The seven-day calendar over a store in memory, in New York time, the days set by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/GameExtension.h"
#include "platform/core/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/DailyReward.h"

namespace {
using State = DailyReward::DayState;

// Runs the reward calendar against a memory store, a clock moved by hand and a pinned time zone,
// so each date is exact. The grant callbacks stand in for the game: they record coins, cars and
// random unlocks in the fixture's fields, which the tests then read. A test moves the clock or
// rewrites the store first and calls Open afterwards, which brings the day states up to date
// before any gift is asked for.
class DailyRewardTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    // The optional keeps "was not set" apart from a value, so TearDown knows whether to restore or
    // unset.
    if (const char* tz = getenv("TZ")) saved = tz;
    setenv("TZ", "America/New_York", 1);
    // Makes the C library take up the new TZ value; TearDown does the same after restoring the old
    // one.
    tzset();
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    clock.Install();
    daily.grant.coins = [this](int n) { coins += n; };
    daily.grant.ownsCar = [this](const std::string& id) { return owned.count(id) > 0; };
    daily.grant.unlockCar = [this](const std::string& id) { owned.insert(id); };
    daily.grant.unlockRandom = [this](bool withCars) {
      // Recorded before the check for what is left, so a draw that finds nothing still shows up in
      // the list.
      randomWithCars.push_back(withCars);
      if (lockedLeft <= 0) return std::string();
      --lockedLeft;
      return std::string("icon");
    };
    // The order counts: day seven gives the first of these the player does not own.
    daily.lstItem7day = {"Shark", "Rocket"};
  }
  void TearDown() override {
    ManualClock::Uninstall();
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // Moves by blocks of 24 hours, not by calendar days. Starting at noon leaves room for the clock
  // change: six blocks end at 13:00 on 11 March, still the expected date.
  void Days(int n) { clock.Advance(n * 24.0 * 3600.0); }
  std::vector<State> States() {
    std::vector<State> s;
    for (int i = 0; i < DailyReward::totalDay; ++i) s.push_back(daily.State(i));
    return s;
  }

  // 2024-03-05 12:00 New York (17:00 UTC): the cycle spans the spring change of 10 March.
  ManualClock clock{0, 1'709'658'000'000};
  std::optional<std::string> saved;
  DailyReward daily;
  int coins = 0, lockedLeft = 5;
  std::set<std::string> owned;
  std::vector<bool> randomWithCars;
};

TEST_F(DailyRewardTest, TheFirstDayIsTodayAndTheOthersWait) {
  daily.Open();
  EXPECT_EQ(States(), (std::vector<State>{State::Open, State::NotYet, State::NotYet, State::NotYet, State::NotYet,
                                          State::NotYet, State::NotYet}));
  EXPECT_FALSE(daily.receiveGift(1).granted) << "tomorrow's";
  const DailyReward::Gift g = daily.receiveGift(0);
  EXPECT_TRUE(g.granted);
  EXPECT_EQ(coins, 2000);
  EXPECT_EQ(g.alert, "Received <color=#FDCF00>2000 Gold</color>");
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "1,0,0,0,0,0,0") << "stored with the gift";
  EXPECT_FALSE(daily.receiveGift(0).granted);
  // A new object over the same store knows only what was written, so a collected day here proves
  // that the gift itself saved it.
  DailyReward again;
  again.Open();
  EXPECT_EQ(again.State(0), State::Collected) << "a restart before any OK keeps it collected";
  EXPECT_EQ(coins, 2000);
}

TEST_F(DailyRewardTest, TheFourthDayWithOnlyTheFirstCollectedOffersCatchUp) {
  daily.Open();
  daily.receiveGift(0);
  // From 5 to 8 March, which makes index 3 today and leaves indexes 1 and 2 missed.
  Days(3);
  daily.Open();
  EXPECT_EQ(States(), (std::vector<State>{State::Collected, State::Missed, State::Missed, State::Open, State::NotYet,
                                          State::NotYet, State::NotYet}));
  EXPECT_EQ(daily.CounterText(), "1/6");
  EXPECT_FALSE(daily.receiveGift(1).granted) << "a missed day needs its video";
  EXPECT_TRUE(daily.reCheckInDone(1).granted);
  EXPECT_FALSE(daily.reCheckInDone(3).granted) << "today's is no catch-up";
  // 2000 from the first day plus 4000 from the caught-up second; the refused calls paid nothing.
  EXPECT_EQ(coins, 2000 + 4000);
  EXPECT_EQ(daily.CounterText(), "2/6");
}

TEST_F(DailyRewardTest, DaySevenOpensAfterSixDaysAndGivesTheFirstCarNotOwned) {
  daily.Open();
  daily.receiveGift(0);
  Days(6);
  daily.Open();
  // Catches up indexes 1 to 4, which with the first day makes five of the six needed. Index 5 is
  // left out on purpose to see the last day still locked.
  for (int i = 1; i < 5; ++i) daily.reCheckInDone(i);
  EXPECT_EQ(daily.State(6), State::Locked) << "five days collected";
  EXPECT_FALSE(daily.receiveGift(6).granted);
  EXPECT_EQ(daily.CounterText(), "5/6");
  daily.reCheckInDone(5);
  EXPECT_EQ(daily.CounterText(), "") << "the counter box hides";
  owned.insert("Shark");
  const DailyReward::Gift g = daily.receiveGift(6);
  EXPECT_TRUE(g.granted);
  EXPECT_EQ(g.carId, "Rocket");
  EXPECT_EQ(g.alert, "Congratulation! Received car Rocket");
  EXPECT_EQ(owned.count("Rocket"), 1u);
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "1,1,1,1,1,1,1");
}

TEST_F(DailyRewardTest, DaySevenWithEveryCarOwnedUnlocksARandomSkinOrPaysCoinsWhenNoneIsLeft) {
  owned = {"Shark", "Rocket"};
  // With one skin left the draw succeeds and no coins are paid; with none left the same call falls
  // back to the coin bonus.
  for (int left : {1, 0}) {
    SCOPED_TRACE(left);
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    // A start six days ago makes index 6 today, and the stored list below has the six days before
    // it collected.
    PlayerPrefs::SetString("Firs_Day_Reward", std::to_string(GameExtension::convertDateTimeToLong(LocalDateTime::Today().AddDays(-6))));
    PlayerPrefs::SetString("day_received", "1,1,1,1,1,1,0");
    lockedLeft = left;
    coins = 0;
    randomWithCars.clear();
    daily.Open();
    const DailyReward::Gift g = daily.receiveGift(6);
    EXPECT_TRUE(g.granted);
    EXPECT_EQ(randomWithCars, std::vector<bool>{true}) << "any kind";
    EXPECT_EQ(coins, left ? 0 : DailyReward::kDay7Bonus);
  }
}

TEST_F(DailyRewardTest, SevenDaysAfterTheStartANewCycleBeginsToday) {
  daily.Open();
  daily.receiveGift(0);
  // 12 March is one day past the last index, 6, so the old cycle is over.
  Days(7);
  daily.Open();
  EXPECT_EQ(PlayerPrefs::GetString("day_received"), "0,0,0,0,0,0,0");
  EXPECT_EQ(PlayerPrefs::GetInt("is_Pass_First_Week"), 1);
  EXPECT_EQ(daily.State(0), State::Open);
  EXPECT_EQ(daily.DayDate(0), LocalDateTime::Today());
}

// Across the spring change a day of 23 hours is still one day: the day dates are midnights.
TEST_F(DailyRewardTest, DaysAreCalendarDatesAcrossADaylightSavingChange) {
  daily.Open();
  for (int i = 0; i < DailyReward::totalDay; ++i) {
    const LocalDateTime d = daily.DayDate(i);
    EXPECT_EQ(d.hour, 0) << i;
    EXPECT_EQ(d.day, 5 + i) << i;
  }
  // From midnight on 5 March to this moment is 143.5 hours, as one hour was skipped. Dividing by
  // 24 would give 5 full days and index 5; counting dates gives index 6.
  clock.wallMs = GameExtension::convertDateTimeToLong(LocalDateTime{2024, 3, 11, 0, 30});
  daily.Open();
  EXPECT_EQ(daily.State(6), State::Locked) << "the 11th is day 7, though fewer than 6 × 24 h passed";
}

TEST_F(DailyRewardTest, AShortOrDamagedStoreCountsTheMissingDaysAsNotCollected) {
  struct Case {
    const char* stored;
    int collected;
  };
  // An unreadable entry costs only its own day: "1,x,1,0,0,0,0" still counts 2. Entries beyond the
  // seventh are ignored, so eight ones count 7.
  const Case cases[] = {{"1,1", 2}, {"1,x,1,0,0,0,0", 2}, {"", 0}, {"1,1,1,1,1,1,1,1", 7}};
  for (const Case& c : cases) {
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    PlayerPrefs::SetString("day_received", c.stored);
    daily.Open();
    EXPECT_EQ(daily.getTotalReceivedDay(), c.collected) << c.stored;
  }
}

TEST_F(DailyRewardTest, TheBonusAfterACollectionPaysTheSameCoinsOrASkinOnce) {
  struct Case {
    float r;
    int left;
    int coins;
  };
  // The low draw pays coins, the high one a skin, and the high one with no skin left pays the
  // coins after all.
  const Case cases[] = {{0.2f, 5, 2000}, {0.9f, 5, 0}, {0.9f, 0, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    daily.Open();
    EXPECT_FALSE(daily.BonusOffered());
    daily.receiveGift(0);
    // Cleared after the day's gift, so that only what the bonus pays is counted.
    coins = 0;
    lockedLeft = c.left;
    randomWithCars.clear();
    ASSERT_TRUE(daily.BonusOffered());
    EXPECT_TRUE(daily.watchBonusVideoDone(c.r).granted);
    EXPECT_FALSE(daily.watchBonusVideoDone(c.r).granted) << "once";
    EXPECT_EQ(coins, c.coins);
    if (c.r >= 0.7f) EXPECT_EQ(randomWithCars, std::vector<bool>{false}) << "no cars";
  }
}
}  // namespace
