// Analytics events: counted names per day and over the lifetime, the login count, nothing sent
// before the service is ready (counters still advance), and the readiness answer from another
// thread reaching the frame thread's poll.
#include <gtest/gtest.h>

#include <thread>

#include "common/LocalDateTime.h"
#include "game/GameServicesFixture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
class AnalyticsTest : public GameServicesFixture {
protected:
  // Brings the service up and lets the start-up login go out, then empties the list, so a test
  // that calls this sees just the events it raises itself. An ASSERT that fails here leaves this
  // helper, not the calling test.
  void Ready() {
    analytics->Answer(AnalyticsStatus::Available);
    ASSERT_TRUE(AnalyticsEvents::isInited);
    StepSeconds(1.1f);  // the controller's poll sends the login count
    analytics->ClearEvents();
  }
  // Puts the wall clock at 10:00 local time on a day of July 2024, well away from midnight, so the
  // time a test takes cannot move it into another day.
  void SetDay(int day) { clock.wallMs = LocalDateTime{2024, 7, day, 10, 0, 0, 0}.ToUnixMilliseconds(); }
  const std::vector<std::string>& events() const { return analytics->Events(); }
};

TEST_F(AnalyticsTest, LoginCountStartsAgainEachDay) {
  ASSERT_EQ(analytics->ChecksWaiting(), 1) << "the controller asks once at start-up";
  EXPECT_TRUE(events().empty());
  analytics->Answer(AnalyticsStatus::Available);
  StepSeconds(1.1f);
  EXPECT_EQ(events(), (std::vector<std::string>{"New_Day_Login", "Day_Login_Count_1"}));
  analytics->ClearEvents();
  // A second login on the same day sends the count alone: 2, without New_Day_Login.
  AnalyticsEvents::checkLoginUser();
  EXPECT_EQ(events(), std::vector<std::string>{"Day_Login_Count_2"});
  analytics->ClearEvents();
  // Exactly one day later in milliseconds; the LL keeps the product in 64 bits. The new date
  // brings New_Day_Login back and the count returns to 1.
  clock.wallMs += 24LL * 3600 * 1000;
  AnalyticsEvents::checkLoginUser();
  EXPECT_EQ(events(), (std::vector<std::string>{"New_Day_Login", "Day_Login_Count_1"}));
}

struct CountCase {
  const char* name;
  std::function<void()> raise;
  // How often raise runs; each run must send exactly one event.
  int times;
  const char* last;  // the name the last one sends
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
class CountedEventTest : public AnalyticsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountedEventTest, NamesCarryTheCount) {
  const CountCase& c = GetParam();
  Ready();
  for (int i = 0; i < c.times; ++i) c.raise();
  // Fatal on a mismatch, so back() below is not reached with an empty list.
  ASSERT_EQ(int(events().size()), c.times);
  EXPECT_EQ(events().back(), c.last);
}

// Not every trailing number is a count: completing quest 7 twice still ends in 7, the quest's id,
// and sharing sends a name with no number. Three videos for GetMoreLife end in 3.
INSTANTIATE_TEST_SUITE_P(
    Events, CountedEventTest,
    ::testing::Values(CountCase{"ThirdMatch", [] { AnalyticsEvents::userPlayGame(); }, 3, "Play_Game_3"},
                      CountCase{"QuestAlways", [] { AnalyticsEvents::completeQuest(7); }, 2, "Quest_Completed_7"},
                      CountCase{"VideoSuccessNoUnderscore", [] { AnalyticsEvents::viewAdsLoadSuccessful(); }, 1,
                                "Count_Ads_View_Success1"},
                      CountCase{"EnergyVideoPerKind", [] { AnalyticsEvents::ViewAds(ViewFor::GetMoreLife); }, 3,
                                "Count_Video_GetMoreLife_3"},
                      CountCase{"CarBought", [] { AnalyticsEvents::buyedItem(ItemShopType::Car, "car_2"); }, 2,
                                "Count_Buy_Car_2"},
                      CountCase{"Unlock", [] { AnalyticsEvents::unlockItem(ItemShopType::Trail, "t5"); }, 1,
                                "Unlock_Trail_t5"},
                      CountCase{"MiniMap", [] { AnalyticsEvents::BuyMiniMap(); }, 2, "Buy_Mini_Map_2"},
                      CountCase{"LoadFail", [] { AnalyticsEvents::viewAdsLoadFail(); }, 1, "Ads_Load_Fail_1"},
                      CountCase{"Share", [] { AnalyticsEvents::shareSocial(); }, 1, "Share_Screen_Shoot"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two matches on the 14th and three on the 15th must end at 3, not 5. The mini map is bought once
// on the 15th and once on the 16th and reaches 2, because its count does not follow the date.
TEST_F(AnalyticsTest, PerDayCountersStartAgainTheNextDay) {
  SetDay(14);
  Ready();
  AnalyticsEvents::userPlayGame();
  AnalyticsEvents::userPlayGame();
  SetDay(15);
  for (int i = 0; i < 3; ++i) AnalyticsEvents::userPlayGame();
  EXPECT_EQ(events().back(), "Play_Game_3");
  AnalyticsEvents::BuyMiniMap();
  SetDay(16);
  AnalyticsEvents::BuyMiniMap();
  EXPECT_EQ(events().back(), "Buy_Mini_Map_2") << "a lifetime count";
}

// Three clicks: before any answer, after a refusal, and once the flag is set. The first two send
// nothing but are counted, so the first name that goes out already ends in 3.
TEST_F(AnalyticsTest, NothingIsSentBeforeReadyButCountersAdvance) {
  AnalyticsEvents::userClickQuest();
  EXPECT_TRUE(events().empty());
  analytics->Answer(AnalyticsStatus::UpdateRequired);
  EXPECT_FALSE(AnalyticsEvents::isInited);
  EXPECT_TRUE(Warned("update required"));
  AnalyticsEvents::userClickQuest();
  EXPECT_TRUE(events().empty());
  // Set by hand, and no frame is stepped afterwards, so the controller's poll cannot add login
  // events to the exact list expected below.
  AnalyticsEvents::isInited = true;
  AnalyticsEvents::userClickQuest();
  EXPECT_EQ(events(), std::vector<std::string>{"User_View_Quest_3"});
}

TEST_F(AnalyticsTest, AnAnswerFromAnotherThreadIsPickedUpByTheOnceASecondPoll) {
  std::thread worker([this] { analytics->Answer(AnalyticsStatus::Available); });
  // The join comes before any check, so the worker has finished its answer and the test reads the
  // event list without racing it.
  worker.join();
  EXPECT_TRUE(events().empty()) << "the answer only sets the flag";
  StepSeconds(1.1f);
  EXPECT_EQ(events(), (std::vector<std::string>{"New_Day_Login", "Day_Login_Count_1"}));
  // Several more polls pass here; the list must stay at the two login events.
  StepSeconds(3);
  EXPECT_EQ(events().size(), 2u) << "the login is counted once per run";
}

TEST_F(AnalyticsTest, AMatchStartIsCounted) {
  Ready();
  // Checked without stepping a frame, so the event has to come from Play itself.
  game->Play(false);
  EXPECT_EQ(events(), std::vector<std::string>{"Play_Game_1"});
}
}  // namespace
