// Quests over small quest lists written per case, a store in memory and a clock set by hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"
#include "platform/core/Clock.h"
#include "platform/core/Content.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/QuestController.h"

namespace {
// Drives a QuestController without a scene: a case writes its quests as Q rows, List turns them
// into the JSON that Load reads, and Start loads it into a new controller. The check methods then
// stand in for game events. Grants and views are replaced by lambdas that record into the
// fixture's members, which keep adding up across several Starts in one test. Preferences also
// outlive a controller, so a second Start acts as a restart, and moving the clock before it makes
// it a restart on a later day.
struct Q {
  int id;
  int type;
  int need;
  int require = -1, next = -1;
  bool reset = false, hard = false;
  std::string gifts = R"([{"gift":"gold","quantity":"100"}])";
};

// Groups the rows by type, since quest_data is keyed by type. The map sorts those keys, so quests
// can appear in another order than in the vector: for kChain the login quest 3, of type 0, is
// written first and quest 1, of type 4, second.
std::string List(const std::vector<Q>& qs, int version = 1) {
  std::map<int, std::string> byType;
  for (const Q& q : qs) {
    // The need is written as a quoted number and the ids as plain ones, so the loader has to take
    // both forms.
    std::string o = "{\"quest_id\":" + std::to_string(q.id) + ",\"quest_name\":\"Q" + std::to_string(q.id) +
                    "\",\"need\":\"" + std::to_string(q.need) + "\",\"require_quest\":" + std::to_string(q.require) +
                    ",\"next_quest\":" + std::to_string(q.next) + ",\"reset\":" + (q.reset ? "1" : "0") +
                    ",\"is_hard\":" + (q.hard ? "1" : "0") + ",\"gift\":" + q.gifts + "}";
    std::string& s = byType[q.type];
    s += (s.empty() ? "" : ",") + o;
  }
  std::string data;
  // The first group opens with a quote and later ones with a comma and a quote, which keeps the
  // JSON free of a leading comma.
  for (auto& [t, s] : byType) data += (data.empty() ? "\"" : ",\"") + std::to_string(t) + "\":[" + s + "]";
  return "{\"quest_version\":" + std::to_string(version) + ",\"quest_data\":{" + data + "}}";
}

class QuestTest : public ::testing::Test {
protected:
  // A new store in memory for each test, so progress saved by one test cannot reach the next.
  void SetUp() override {
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    clock.Install();
  }
  // The clock is a member and is destroyed with the fixture, so it is taken out of use before
  // that.
  void TearDown() override { ManualClock::Uninstall(); }

  // A fresh controller over the same store: a restart of the game.
  QuestController& Start(const std::string& list, const std::string& milestones = "") {
    // This destroys the previous controller, so references and Quest pointers obtained from an
    // earlier Start must not be used afterwards.
    quests = std::make_unique<QuestController>();
    quests->grant.coins = [this](int n) { coins += n; };
    quests->grant.lives = [this](int n) { lives += n; };
    quests->grant.miniMapSeconds = [this](int s) { miniMap += s; };
    quests->grant.item = [this](const ItemGift& g) { items.push_back(g.kind + "|" + g.id); };
    // With no lookup set, skin gifts load without a catalogue, which lets cases use names such as
    // Neon-2.
    quests->grant.itemExists = {};
    quests->views.badges = [this](int n) { badge = n; };
    // Records the finished and the following quest as "Q1>Q2"; at the end of a chain nothing
    // follows the arrow.
    quests->views.newQuest = [this](const QuestInfo& done, const QuestInfo* next) {
      dialog = done.questName + ">" + (next ? next->questName : "");
    };
    // The hooks are set before this call because loading already reports a badge value.
    EXPECT_TRUE(quests->Load(list, milestones));
    return *quests;
  }
  void NextDay() { clock.Advance(24 * 3600); }
  // The default of -99 tells a key that was not written from a stored progress of 0.
  int Stored(int id) { return PlayerPrefs::GetInt(Quest::ProgressKey(id), -99); }

  ManualClock clock{0, 1'721'037'600'000};  // 2024-07-15 10:00 UTC
  std::unique_ptr<QuestController> quests;
  // The badge starts at -2, which no case expects, so a -1 proves that the view was called.
  int coins = 0, lives = 0, miniMap = 0, badge = -2;
  std::vector<std::string> items;
  std::string dialog;
};

// Ten kills lead to a share of 20 percent, then to a login. The last two numbers of a row are the
// required and the next quest, with -1 for none.
const std::vector<Q> kChain = {{1, 4, 10, -1, 2}, {2, 5, 20, 1, 3}, {3, 0, 1, 2, -1}};

TEST_F(QuestTest, AFirstStartMakesTheFirstQuestWithoutRequirementCurrentAndShowsTheBadgeMark) {
  QuestController& q = Start(List(kChain));
  ASSERT_NE(q.getCurQuest(), nullptr);
  EXPECT_EQ(q.getCurQuest()->questID, 1);
  ASSERT_EQ(q.lstQuestDoing.size(), 3u);
  EXPECT_TRUE(q.Find(1)->isActive);
  EXPECT_FALSE(q.Find(2)->isActive);
  EXPECT_EQ(badge, -1);
}

// Only the current quest moves, and only through the check of its type.
TEST_F(QuestTest, EventsMoveOnlyTheCurrentQuestOfTheirType) {
  QuestController& q = Start(List(kChain));
  // 30 would be enough for quest 2's goal of 20, so a progress of 0 shows that the event was
  // ignored rather than too small.
  q.checkOwnedZone(30);
  EXPECT_EQ(q.Find(2)->Progress(), 0) << "quest 2 is not current";
  q.checkKillEnemy(4);
  EXPECT_EQ(q.Find(1)->Progress(), 4);
  EXPECT_EQ(Stored(1), 4) << "written when it moves";
}

TEST_F(QuestTest, ProgressRulesOfEachType) {
  // The start value is the progress saved before the controller loads; the expected value is the
  // progress after the events.
  struct Case {
    const char* name;
    int type, need, start;
    std::function<void(QuestController&)> events;
    int expected;
  };
  // The rows show three ways to progress. Best values replace smaller ones: 2 coins followed by a
  // match with 5 give 5, not 7. Counters add up to the goal: 8 minutes and 3 more give 10 of 10.
  // Conditions jump from 0 to the goal: a streak of 5 fills a goal of 4, while a streak of 3
  // leaves 0. For type 8 the goal is also the environment's number. A saved value above the goal,
  // 70 of 60, is left as it is.
  const std::vector<Case> cases = {
      {"kills below the best change nothing", 4, 10, 4, [](QuestController& q) { q.checkKillEnemy(3); }, 4},
      {"kills above the goal are capped", 4, 10, 4, [](QuestController& q) { q.checkKillEnemy(12); }, 10},
      {"a share is the best one", 5, 50, 20, [](QuestController& q) { q.checkOwnedZone(35); }, 35},
      {"seconds led below the progress change nothing", 20, 60, 70, [](QuestController& q) { q.checkTop1InSecond(50); }, 70},
      {"coins of a better match count", 10, 8, 2, [](QuestController& q) { q.checkGotItemInMap(5); }, 5},
      {"a streak three times completes", 7, 3, 0, [](QuestController& q) { q.checkCombo3Time(3, 3); }, 3},
      {"a streak twice does not", 7, 3, 0, [](QuestController& q) { q.checkCombo3Time(3, 2); }, 0},
      {"a shorter streak three times does not", 7, 3, 0, [](QuestController& q) { q.checkCombo3Time(2, 5); }, 0},
      {"a streak as long as the goal", 3, 4, 0, [](QuestController& q) { q.checkComboKill(5); }, 4},
      {"a shorter streak", 3, 4, 0, [](QuestController& q) { q.checkComboKill(3); }, 0},
      {"leading in the named environment", 8, 2, 0, [](QuestController& q) { q.checkTop1InMap(2); }, 2},
      {"leading in another", 8, 2, 0, [](QuestController& q) { q.checkTop1InMap(1); }, 0},
      {"share and streak both reach", 13, 3, 0, [](QuestController& q) { q.checkOwnedZoneAndComboSkill(3, 3); }, 3},
      {"share alone", 13, 3, 0, [](QuestController& q) { q.checkOwnedZoneAndComboSkill(9, 2); }, 0},
      {"kills and coins both reach", 15, 2, 0, [](QuestController& q) { q.checkKillOrtherAndGotCoinItem(2, 2); }, 2},
      {"kills alone", 15, 2, 0, [](QuestController& q) { q.checkKillOrtherAndGotCoinItem(5, 1); }, 0},
      {"purchases add one each, capped", 17, 2, 0,
       [](QuestController& q) { q.checkBuyTrail(); q.checkBuyTrail(); q.checkBuyTrail(); }, 2},
      {"a zone purchase is not a trail purchase", 17, 2, 0, [](QuestController& q) { q.checkBuyZone(); }, 0},
      {"cars", 14, 3, 0, [](QuestController& q) { q.checkBuyCarInShop(20); }, 1},
      {"emoji", 18, 3, 0, [](QuestController& q) { q.checkBuyEmoji(); }, 1},
      {"zones", 19, 3, 0, [](QuestController& q) { q.checkBuyZone(); }, 1},
      {"lucky videos", 9, 3, 0, [](QuestController& q) { q.checkLuckyItemShop(); }, 1},
      {"shares", 2, 3, 0, [](QuestController& q) { q.checkShare(); }, 1},
      {"revive and a kill", 12, 3, 0, [](QuestController& q) { q.checkKillOtherAndRespawn(); }, 1},
      {"revive and the own trail", 11, 3, 0, [](QuestController& q) { q.checkKillMySelfAndRespawn(); }, 1},
      {"minutes add up, capped", 6, 10, 8, [](QuestController& q) { q.checkTimePlayed(3); }, 10},
      {"a login is complete when shown", 0, 1, 0, [](QuestController&) {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A store per row, or the progress saved by the row before would be carried over.
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    // Today's date, the list's own version and quest 1 as current make this an ordinary restart on
    // the same day. Another day or version could reset the start value written below.
    PlayerPrefs::SetString("last_day_did_Quest", QuestController::TodayText());
    PlayerPrefs::SetInt("quest_version", 1);
    PlayerPrefs::SetInt("cur_quest_doing", 1);
    PlayerPrefs::SetInt(Quest::ProgressKey(1), c.start);
    QuestController& q = Start(List({{1, c.type, c.need}}));
    c.events(q);
    ASSERT_NE(q.Find(1), nullptr);
    EXPECT_EQ(q.Find(1)->Progress(), c.expected);
  }
}

// This type copies a stored total instead of counting events. The 7 is there after loading without
// a check; the later total of 25 is cut to the goal of 20.
TEST_F(QuestTest, TheLifetimeKillQuestReadsTheTotalWhenListedAndAtEachCheck) {
  PlayerPrefs::SetInt("totalKillAlltime", 7);
  QuestController& q = Start(List({{1, 16, 20}}));
  EXPECT_EQ(q.Find(1)->Progress(), 7);
  PlayerPrefs::SetInt("totalKillAlltime", 25);
  q.checkKillTotalOrther();
  EXPECT_EQ(q.Find(1)->Progress(), 20);
}

// The argument is the time played so far, not the length of a frame. The count is the whole
// minutes plus one: 0.5 and 59 seconds give 1, 60 gives 2, and 185 gives 4. The jump from 60 to
// 185 passes two minute marks, at 120 and 180, and both must count.
TEST_F(QuestTest, PlayTimeCountsAMinuteAtTheFirstFrameAndOneAtEachWholeMinute) {
  QuestController& q = Start(List({{1, 6, 10}}));
  q.UpdatePlayTime(0.5);
  EXPECT_EQ(q.Find(1)->Progress(), 1);
  q.UpdatePlayTime(59.0);
  EXPECT_EQ(q.Find(1)->Progress(), 1);
  q.UpdatePlayTime(60.0);
  q.UpdatePlayTime(185.0);
  EXPECT_EQ(q.Find(1)->Progress(), 4);
}

TEST_F(QuestTest, TheMatchEndMovesTheChainAndTheNextQuestGetsItsTurn) {
  QuestController& q = Start(List(kChain));
  // Both numbers are above the goals of the first two quests, 12 of 10 kills and 25 of 20 percent.
  // Quest 2 would therefore complete at once if the same result were applied again after the chain
  // moved on.
  QuestController::MatchResult r;
  r.kills = 12;
  r.percent = 25;
  q.OnHumanFinalDeath(r);
  EXPECT_TRUE(q.Find(1)->questIsDone());
  EXPECT_EQ(q.getCurQuest()->questID, 2);
  EXPECT_TRUE(q.Find(2)->isActive);
  EXPECT_FALSE(q.Find(1)->isActive);
  EXPECT_EQ(q.Find(2)->Progress(), 0) << "the share of the match that completed quest 1 is not quest 2's";
  EXPECT_EQ(dialog, "Q1>Q2");
  EXPECT_EQ(badge, 2) << "quest 1 and the login quest 3";
}

TEST_F(QuestTest, CollectingPaysOnceRemovesTheQuestAndARestartKeepsAll) {
  Start(List(kChain));
  quests->checkKillEnemy(10);
  EXPECT_FALSE(quests->recieveQuestGift(2)) << "not complete";
  EXPECT_TRUE(quests->recieveQuestGift(1));
  EXPECT_FALSE(quests->recieveQuestGift(1)) << "paid once";
  EXPECT_EQ(coins, 100);
  EXPECT_EQ(quests->Find(1), nullptr);
  EXPECT_EQ(quests->getCurQuest()->questID, 2) << "collecting the current quest moves the chain on";
  EXPECT_TRUE(quests->Find(2)->isActive);
  // 7 stays below the goal of 20, so quest 2 is still open and current in both restarts that
  // follow.
  quests->checkOwnedZone(7);

  QuestController& again = Start(List(kChain));
  EXPECT_EQ(again.Find(1), nullptr) << "a collected quest stays collected";
  ASSERT_NE(again.Find(2), nullptr);
  EXPECT_EQ(again.Find(2)->Progress(), 7);
  EXPECT_TRUE(again.Find(2)->isActive);
  // Quest 2 has no reset flag, so a new day must leave its progress and the collected mark of
  // quest 1 alone.
  NextDay();
  QuestController& tomorrow = Start(List(kChain));
  EXPECT_EQ(tomorrow.Find(1), nullptr);
  EXPECT_EQ(tomorrow.Find(2)->Progress(), 7);
}

// A quest completed away from a match (a login) is collected and the chain goes on.
TEST_F(QuestTest, ALoginQuestCompletedOutsideAMatchMovesTheChainWhenCollected) {
  const std::vector<Q> chain = {{1, 0, 1, -1, 2}, {2, 4, 3, 1, -1}};
  QuestController& q = Start(List(chain));
  ASSERT_TRUE(q.Find(1)->questIsDone());
  ASSERT_TRUE(q.recieveQuestGift(1));
  EXPECT_EQ(q.getCurQuest()->questID, 2);
  // The kills count only if quest 2 really became current, since events move just the current
  // quest.
  q.checkKillEnemy(3);
  EXPECT_TRUE(q.Find(2)->questIsDone());
}

// The first version leaves a collected quest 1 and a quest 2 at 5 percent. Loading version 2 over
// that must bring quest 1 back as current and put both at 0.
TEST_F(QuestTest, AVersionRaiseWipesProgressOnce) {
  Start(List(kChain, 1));
  quests->checkKillEnemy(10);
  quests->recieveQuestGift(1);
  quests->checkOwnedZone(5);
  QuestController& raised = Start(List(kChain, 2));
  EXPECT_EQ(raised.getCurQuest()->questID, 1);
  ASSERT_NE(raised.Find(1), nullptr) << "collected marks are wiped";
  EXPECT_EQ(raised.Find(1)->Progress(), 0);
  EXPECT_EQ(raised.Find(2)->Progress(), 0);
  // Progress made after the wipe. It survives the next load only if the new version number was
  // stored with the first one.
  raised.checkKillEnemy(3);
  QuestController& again = Start(List(kChain, 2));
  EXPECT_EQ(again.Find(1)->Progress(), 3) << "the same version wipes nothing";
  EXPECT_EQ(PlayerPrefs::GetInt("quest_version"), 2);
}

// The reset flag, the last value of the row, ties progress to the day. An hour later the 3 minutes
// are still there; after a further 24 hours the quest is back at 0.
TEST_F(QuestTest, AResetQuestStartsAgainOnANewDayOnly) {
  const std::vector<Q> list = {{1, 6, 10, -1, -1, true}};
  Start(List(list));
  quests->checkTimePlayed(3);
  clock.Advance(3600);
  QuestController& sameDay = Start(List(list));
  EXPECT_EQ(sameDay.Find(1)->Progress(), 3);
  NextDay();
  QuestController& nextDay = Start(List(list));
  EXPECT_EQ(nextDay.Find(1)->Progress(), 0);
}

// "1-11-2024" and "11-1-2024" are two days; the digits alone would read the same.
TEST_F(QuestTest, TheDayTextKeepsDayMonthAndYearApart) {
  EXPECT_NE(QuestController::DayText(1, 11, 2024), QuestController::DayText(11, 1, 2024));
  EXPECT_EQ(QuestController::DayText(18, 12, 2024), "18-12-2024");
}

TEST_F(QuestTest, AStoredDayInTheOldFormCountsAsAnotherDayOnce) {
  const std::vector<Q> list = {{1, 6, 10, -1, -1, true}};
  const LocalDateTime now = LocalDateTime::Now();
  // Version and current quest match the list, so the stored day is the one thing left that can
  // reset the 4 minutes.
  PlayerPrefs::SetInt("quest_version", 1);
  PlayerPrefs::SetInt("cur_quest_doing", 1);
  PlayerPrefs::SetInt(Quest::ProgressKey(1), 4);
  // Day, month and year run together without dashes, so 15 July 2024 reads 1572024. That differs
  // from the dashed text even on the same day.
  PlayerPrefs::SetString("last_day_did_Quest", std::to_string(now.day) + std::to_string(now.month) + std::to_string(now.year));
  QuestController& q = Start(List(list));
  EXPECT_EQ(q.Find(1)->Progress(), 0);
  q.checkTimePlayed(2);
  // The first load replaced the old text with the new form, so this second load on the same day
  // keeps the 2 minutes.
  EXPECT_EQ(Start(List(list)).Find(1)->Progress(), 2) << "one reset at most";
}

// A daily quest in the chain is listed once it is current, every day.
TEST_F(QuestTest, ADailyQuestInTheChainIsListedWhenItBecomesCurrentAndOnLaterDays) {
  const std::vector<Q> chain = {{1, 4, 1, -1, 2}, {2, 6, 10, 1, -1, true}};
  QuestController& q = Start(List(chain));
  EXPECT_EQ(q.Find(2), nullptr) << "a daily quest with a requirement waits";
  q.checkKillEnemy(1);
  // Moves the chain on without a match end or a collected gift, which is what puts quest 2 on the
  // list.
  q.checkCurQuestCompleted();
  ASSERT_NE(q.Find(2), nullptr);
  EXPECT_TRUE(q.Find(2)->isActive);
  q.checkTimePlayed(4);
  NextDay();
  QuestController& later = Start(List(chain));
  ASSERT_NE(later.Find(2), nullptr);
  // The 4 minutes of the day before are gone, but the quest keeps its place as the current one.
  EXPECT_EQ(later.Find(2)->Progress(), 0);
  EXPECT_TRUE(later.Find(2)->isActive);
}

TEST_F(QuestTest, GiftsAreGrantedFromTheirAmounts) {
  Q q{1, 0, 1};
  // Amounts come both quoted and plain. The minimap gift is in minutes while its grant takes
  // seconds: 30 becomes 1800. An item gift carries its kind and id in the gift name.
  q.gifts = R"([{"gift":"gold","quantity":"250"},{"gift":"energy","quantity":3},{"gift":"minimap","quantity":"30"},
               {"gift":"trail-Neon-2","quantity":1},{"gift":"car-all","quantity":1}])";
  Start(List({q}));
  ASSERT_TRUE(quests->recieveQuestGift(1));
  EXPECT_EQ(coins, 250);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(miniMap, 1800);
  EXPECT_EQ(items, (std::vector<std::string>{"trail|Neon-2", "car|all"})) << "split at the first dash";
}

// The double repeats the gold and adds lives, 2 for a normal quest and 4 for a hard one. In the
// first row 100 and 50 gold are paid twice, which makes 300. The last row has no gold, so no
// double is offered and its 3 lives come from the gift itself.
TEST_F(QuestTest, TheDoubleRewardPaysGoldAgainAndLivesOnceAndNothingWithoutGold) {
  // Coins and lives are the totals after the gift and the double together.
  struct Case {
    const char* gifts;
    bool hard;
    bool offered;
    int coins, lives;
  };
  const Case cases[] = {
      {R"([{"gift":"gold","quantity":"100"},{"gift":"gold","quantity":"50"}])", false, true, 300, 2},
      {R"([{"gift":"gold","quantity":"100"}])", true, true, 200, 4},
      {R"([{"gift":"energy","quantity":"3"}])", false, false, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gifts);
    // Each row reuses quest id 1, which a kept store would still hold as collected, so the quest
    // would not be listed again.
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    coins = lives = 0;
    Q q{1, 0, 1};
    q.gifts = c.gifts;
    q.hard = c.hard;
    Start(List({q}));
    ASSERT_TRUE(quests->recieveQuestGift(1));
    EXPECT_EQ(quests->canDoubleReward(), c.offered);
    EXPECT_EQ(quests->receiveGiftWithX2Reward(), c.offered);
    // The offer is used up by the first call, so the totals below must not grow here.
    EXPECT_FALSE(quests->receiveGiftWithX2Reward()) << "once";
    EXPECT_EQ(coins, c.coins);
    EXPECT_EQ(lives, c.lives);
  }
}

TEST_F(QuestTest, TheMapGiftIsHiddenOnceItsMapIsUnlockedAndMiniMapReadsMinutes) {
  Q q{1, 8, 1};
  q.gifts = R"([{"gift":"gold","quantity":"10"},{"gift":"unlockMap","quantity":"Desert Map"},{"gift":"minimap","quantity":"30"}])";
  QuestController& c = Start(List({q}));
  // Stands in for the saved map unlocks; both hooks below share it, so an unlock made by
  // collecting is seen by the next query.
  std::set<int> unlocked;
  c.grant.mapUnlocked = [&](int env) { return unlocked.count(env) > 0; };
  c.grant.unlockMap = [&](int env) { unlocked.insert(env); };
  EXPECT_EQ(c.ShownGifts(*c.Find(1)).size(), 3u);
  // The minimap gift is third in the list and can be reached at this index because the map gift is
  // still shown.
  EXPECT_EQ(QuestController::GiftLabel(*c.ShownGifts(*c.Find(1))[2]), "30m");
  unlocked.insert(2);
  EXPECT_EQ(c.ShownGifts(*c.Find(1)).size(), 2u);
  // The map is locked again so that the unlock checked below can come from collecting the gift
  // alone.
  unlocked.clear();
  // The quest asks for environment 1 while its gift names the desert, so the 2 found below comes
  // from the gift and not from the goal.
  c.checkTop1InMap(1);
  ASSERT_TRUE(c.recieveQuestGift(1));
  EXPECT_EQ(unlocked, std::set<int>{2}) << "the desert is environment 2";
}

// A goal of 0 counts as full instead of being divided by. 1 of 4 gives 0.25, where a division of
// integers would give 0, and 9 of 4 is held at 1.
TEST_F(QuestTest, TheFillBarIsAFloatShareAndFullForAGoalOfZero) {
  QuestInfo info;
  info.questType = int(QuestType::OwnedZone);
  info.needStatus = 0;
  EXPECT_EQ(Quest(info, false).FillAmount(), 1.0f);
  info.needStatus = 4;
  info.status = 1;
  EXPECT_FLOAT_EQ(Quest(info, false).FillAmount(), 0.25f);
  info.status = 9;
  EXPECT_FLOAT_EQ(Quest(info, false).FillAmount(), 1.0f);
}

// Where the goal is a streak length or an environment number, the text counts the task itself
// instead: 0 of 3 reads "0/1". For counted types the status is cut to the goal, so 12 of 10 reads
// "10/10".
TEST_F(QuestTest, StatusTexts) {
  struct Case {
    QuestType type;
    int status, need;
    const char* text;
  };
  const Case cases[] = {{QuestType::KillEnemy, 12, 10, "10/10"}, {QuestType::ComboSkill, 0, 3, "0/3"},
                        {QuestType::ComboSkill3TimeInMatch, 0, 3, "0/1"}, {QuestType::ComboSkill3TimeInMatch, 3, 3, "1"},
                        {QuestType::Top1Map, 2, 2, "1/1"}, {QuestType::Top1Map, 0, 2, "0/1"}};
  for (const Case& c : cases) {
    QuestInfo info;
    info.questType = int(c.type);
    info.status = c.status;
    info.needStatus = c.need;
    EXPECT_EQ(Quest(info, false).StatusText(), c.text);
  }
}

TEST_F(QuestTest, AMilestoneIsGrantedOnceWhenTheLifetimeTotalReachesIt) {
  // Milestones are a list of their own, keyed by type like the quests; type 16 is measured against
  // the lifetime kills.
  const std::string ms = R"({"16":[{"quest_id":101,"quest_name":"100 knockouts","need":100,"gift":[{"gift":"car-Tank","quantity":1}]}]})";
  QuestController& q = Start(List(kChain), ms);
  PlayerPrefs::SetInt("totalKillAlltime", 99);
  q.checkGrowUpKillTotal();
  EXPECT_TRUE(items.empty());
  PlayerPrefs::SetInt("totalKillAlltime", 100);
  q.checkGrowUpKillTotal();
  q.checkGrowUpKillTotal();
  // A new controller over the same store must not pay again, so the grant has to be remembered in
  // the preferences and not just in the object.
  Start(List(kChain), ms).checkGrowUpKillTotal();
  EXPECT_EQ(items, std::vector<std::string>{"car|Tank"});
}

// A single fault rejects the whole list. In order: a root that is an array, a quest without an id,
// a need that is not a number, one id used under two types, and a gift amount that is not a
// number.
TEST_F(QuestTest, AuthoringFaultsListNoQuests) {
  const char* texts[] = {
      "[1,2]",
      R"({"quest_version":1,"quest_data":{"4":[{"quest_name":"no id","gift":[]}]}})",
      R"({"quest_version":1,"quest_data":{"4":[{"quest_id":1,"quest_name":"x","need":"ten","gift":[]}]}})",
      R"({"quest_version":1,"quest_data":{"4":[{"quest_id":1,"quest_name":"x","gift":[]}],"5":[{"quest_id":1,"quest_name":"y","gift":[]}]}})",
      R"({"quest_version":1,"quest_data":{"4":[{"quest_id":1,"quest_name":"x","gift":[{"gift":"gold","quantity":"lots"}]}]}})",
  };
  for (const char* t : texts) {
    // Built directly, because Start expects loading to succeed.
    QuestController q;
    EXPECT_FALSE(q.Load(t, "")) << t;
    EXPECT_TRUE(q.lstQuestDoing.empty()) << t;
    EXPECT_EQ(q.getCurQuest(), nullptr);
  }
}

// Car, trail and emoji quests open shop tabs 0, 2 and 3, while zone and lucky video quests share
// tab 1. Of the remaining types 0, 2, 4 and 16, two start a match and the others do neither.
TEST_F(QuestTest, TheGoShortcutsOpenTheRightPlace) {
  QuestController& q = Start(List(kChain));
  std::vector<int> opened;
  int played = 0;
  q.views.openShop = [&](int tab) { opened.push_back(tab); };
  q.views.play = [&] { ++played; };
  for (int type : {9, 19, 14, 17, 18, 0, 2, 4, 16}) q.gotoQuest(type);
  EXPECT_EQ(opened, (std::vector<int>{1, 1, 0, 2, 3}));
  EXPECT_EQ(played, 2);
}

// The authored chain: every quest type that can progress, one chain from the first match on.
TEST_F(QuestTest, TheAuthoredQuestsFormOneChainOverEveryTypeThatCanProgress) {
  const auto list = ContentFile("quests.json");
  const auto ms = ContentFile("milestones.json");
  ASSERT_TRUE(list && ms);
  // Every skin a gift names is in the catalogue.
  const std::optional<Json> catalogue = ParseJson(*ContentFile("skins/default.json"));
  ASSERT_TRUE(catalogue);
  // Maps the kind in a gift's name to the catalogue array that holds such skins.
  const std::map<std::string, std::string> lists = {{"car", "skins"}, {"zone", "zoneMaterials"}, {"trail", "trailMaterials"}, {"emoji", "emojiSkin"}};
  // An unknown kind counts as missing, just like an unknown id, so a misspelt kind also makes the
  // list fail to load.
  auto exists = [&](const ItemGift& g) {
    auto l = lists.find(g.kind);
    if (l == lists.end()) return false;
    for (const Json& s : (*catalogue)[l->second])
      if (s.value("id", "") == g.id) return true;
    return false;
  };
  // Start is not used here because it clears the item lookup this case depends on.
  quests = std::make_unique<QuestController>();
  quests->grant.itemExists = exists;
  // Also shows that a rejected list leaves the controller able to load a good one, since the same
  // object is used below.
  EXPECT_FALSE(quests->Load(R"({"quest_version":1,"quest_data":{"0":[{"quest_id":1,"quest_name":"x","gift":[{"gift":"car-Nope","quantity":1}]}]}})", ""))
      << "a skin the catalogue does not hold";
  ASSERT_TRUE(quests->Load(*list, *ms));
  QuestController& q = *quests;
  EXPECT_EQ(q.lstGrowUpQuestData.size(), 4u) << "every milestone names a real skin";
  EXPECT_GE(q.dicQuestData.size(), 30u);
  EXPECT_FALSE(q.lstGrowUpQuestData.empty());
  std::set<int> types;
  int walked = 0;
  // Follows the next ids from the first current quest, gathering the types on the way. An id that
  // is not in the data, such as -1, ends the walk.
  for (const QuestInfo* cur = q.getCurQuest(); cur; ++walked) {
    types.insert(cur->questType);
    for (const QuestGift& g : cur->lstGift)
      EXPECT_TRUE(g.type != GiftType::Normal_Box && g.type != GiftType::Rare_Box) << cur->questID;
    auto next = q.dicQuestData.find(cur->nextQuestCompleted);
    cur = next == q.dicQuestData.end() ? nullptr : &next->second;
    // Stops a chain that loops back on itself, which would otherwise keep this walk going forever:
    // with 30 quests it fails once 31 steps have been taken.
    ASSERT_LE(walked, int(q.dicQuestData.size()));
  }
  // A quest names one successor, so a walk that ended cannot have met a quest twice; equal counts
  // therefore mean that none was left out.
  EXPECT_EQ(walked, int(q.dicQuestData.size())) << "every quest is on the chain";
  for (int t = 0; t <= 20; ++t)
    if (t != 1) EXPECT_TRUE(types.count(t)) << "type " << t;
  EXPECT_FALSE(types.count(int(QuestType::BuyCarBonusSpeed)));
}
}  // namespace
