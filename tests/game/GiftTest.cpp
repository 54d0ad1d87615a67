// The gift: free every 7 200 s (a tap when ready), else by video; every tenth gift is a big
// one (a skin of any kind), and a big gift with nothing left to unlock gives coins.
#include <gtest/gtest.h>

#include "game/VideoGateFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/TimeCountDownController.h"

namespace {
// Checks when a gift is free, when it takes a video, and what it pays. Two stored values drive
// this: "FreeGift" holds the wall time of the last gift in milliseconds, and "RecieveGiftCount"
// how many were given. Tests that change them and then look at the screen first call
// checkCanWatchVideoReceiveGold, which brings the badges up to date. The last group replaces
// unLockRandomItem to see which kind of skin is asked for.
constexpr int64_t kStartWall = 1'721'037'600'000;  // the fixture's wall clock at the scene's start

class GiftTest : public VideoGateFixture {};

TEST_F(GiftTest, AReadyGiftNeedsNoVideoAndTheNextComesTwoHoursLater) {
  ASSERT_TRUE(Shown("GiftBadge")) << "never given: ready";
  const int coins = game->Coins();
  ASSERT_TRUE(Press("GiftButton"));
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_EQ(game->Coins(), coins + 3000) << "no skins to unlock: coins";
  EXPECT_EQ(PlayerPrefs::GetInt("RecieveGiftCount"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("FreeGift"), std::to_string(clock.wallMs));
  EXPECT_EQ(TextOf("AlertText"), "Received <color=#FDCF00>3000 Gold</color>");
  EXPECT_FALSE(Shown("GiftBadge"));
  EXPECT_EQ(game->SecondsToNextGift(), 7200);
  EXPECT_EQ(game->timeCountDownRecieveGold->getTimeLeft(), 7200);
  // Leaves 7200 - 7198 = 2 s, and the 30 steps stay within them, so the badge must still be
  // hidden. The next two seconds end the wait.
  clock.Advance(7198);  // two hours away from the game, less two seconds
  Step(30);
  EXPECT_FALSE(Shown("GiftBadge"));
  StepSeconds(2);
  EXPECT_TRUE(Shown("GiftBadge")) << "the countdown's end";
}

TEST_F(GiftTest, BeforeItIsReadyTheGiftIsAVideo) {
  // A gift dated at the scene's start has almost the whole period still to run.
  PlayerPrefs::SetString("FreeGift", std::to_string(kStartWall));
  game->checkCanWatchVideoReceiveGold();
  ASSERT_FALSE(Shown("GiftBadge"));
  const int coins = game->Coins();
  ASSERT_TRUE(Press("GiftButton"));
  EXPECT_EQ(TextOf("AlertText"), "Watch video to receive <color=#FDCF00>3000 Gold</color> or <color=#1B81FB>Item</color> free");
  ASSERT_TRUE(Press("AlertOk"));
  ASSERT_EQ(ads->rewardedShows, 1);
  ads->EmitRewardedOpened();
  // Closed without a reward in between, which counts as giving up: no coins, and no new waiting
  // time for the video.
  ads->EmitRewardedClosed();
  // Makes another video available for the second attempt below.
  ads->rewardedLoaded = true;
  Step(1);
  EXPECT_EQ(game->Coins(), coins) << "closed early";
  EXPECT_EQ(TextOf("AlertText"), "Close ads while showing can't recieve Reward");
  EXPECT_TRUE(gate().canViewAds(ViewFor::Earned5000Gold)) << "may be tried again at once";
  ASSERT_TRUE(Press("AlertOk"));
  game->startWatchVideoReceiveGold();
  PlayToTheEnd();
  Step(1);
  EXPECT_EQ(game->Coins(), coins + 3000);
  EXPECT_EQ(game->SecondsToNextGift(), 7200) << "every gift restarts the wait";
}

TEST_F(GiftTest, AGiftDatedInTheFutureWaitsOnePeriodAtMost) {
  // 86,400,000 ms is one day ahead. Counted plainly the wait would be 86,400 + 7,200 = 93,600 s,
  // but it is limited to 7,200.
  PlayerPrefs::SetString("FreeGift", std::to_string(kStartWall + 86'400'000));
  EXPECT_EQ(game->SecondsToNextGift(), 7200);
  // A date that can't be read counts as no earlier gift, so the gift is ready at once and a
  // warning is logged.
  PlayerPrefs::SetString("FreeGift", "garbage");
  EXPECT_EQ(game->SecondsToNextGift(), 0);
  EXPECT_TRUE(Warned("not a date number"));
}

struct BigGiftCase {
  const char* name;
  // Decides the kind of gift: a count of 10 or 20 makes the next one big, while 0, 9 and 11 don't,
  // so zero isn't taken as a multiple of ten.
  int received;        // gifts before this one
  bool skinLeft;       // the skins have something to unlock
  bool big;
  // The alert and the coins are compared for big gifts only; in the other rows they are
  // placeholders.
  const char* alert;
  int coins;
};
// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const BigGiftCase& c, std::ostream* os) { *os << c.name; }
class BigGiftTest : public GiftTest, public ::testing::WithParamInterface<BigGiftCase> {};

TEST_P(BigGiftTest, EveryTenthIsASkinOfAnyKind) {
  const BigGiftCase& c = GetParam();
  PlayerPrefs::SetInt("RecieveGiftCount", c.received);
  game->checkCanWatchVideoReceiveGold();
  EXPECT_EQ(Shown("GiftBig"), c.big);
  std::vector<bool> asked;  // anyKind of each unlock asked for
  // An empty result means nothing is left to unlock, and a big gift then pays 3000 coins instead.
  game->unLockRandomItem = [&](bool anyKind) -> std::optional<std::string> {
    asked.push_back(anyKind);
    return c.skinLeft ? std::optional<std::string>("car_7") : std::nullopt;
  };
  const int coins = game->Coins();
  // A fixed seed makes any random choice in the gift repeat from run to run.
  Random::InitState(3);
  game->receive5000Gold(VideoRewardCompletedResult::Susscess);
  Step(1);
  // A big gift asks exactly once, for any kind. An ordinary one may ask or not, but never for any
  // kind.
  if (c.big) EXPECT_EQ(asked, std::vector<bool>{true});
  else for (bool any : asked) EXPECT_FALSE(any);
  if (c.big) {
    EXPECT_EQ(TextOf("AlertText"), c.alert);
    EXPECT_EQ(game->Coins(), coins + c.coins);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("RecieveGiftCount"), c.received + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gift, BigGiftTest,
    ::testing::Values(BigGiftCase{"Tenth", 10, true, true, "Congratulation! Received ", 0},
                      BigGiftCase{"TenthNothingLeft", 10, false, true, "Received <color=#FDCF00>3000 Gold</color>", 3000},
                      BigGiftCase{"Twentieth", 20, true, true, "Congratulation! Received ", 0},
                      BigGiftCase{"Ninth", 9, true, false, "", 0},
                      BigGiftCase{"Eleventh", 11, true, false, "", 0},
                      BigGiftCase{"First", 0, true, false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
