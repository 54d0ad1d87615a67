// Double coins on the end screen: the stored total is added once, the button is disabled from
// the tap whatever the video's end, and enabled again at the next end screen.
#include <gtest/gtest.h>

#include "game/VideoGateFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
using R = VideoRewardCompletedResult;

struct DoubleCase {
  const char* name;
  bool rewarded;
  int added;
  const char* alert;
};
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }
class DoubleCoinsTest : public VideoGateFixture, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleCoinsTest, TheStoredTotalOnce) {
  const DoubleCase& c = GetParam();
  hub->ShowGameOver(false, nullptr);
  hub->SetGameOverScore(245, 0, 0);
  hub->references.GameOverCoinText->text = "+999";  // the label is only a picture of the total
  const int coins = game->Coins();
  ASSERT_TRUE(Press("DoubleCoinsButton"));
  EXPECT_FALSE(hub->references.btnDobleReward->interactable) << "from the tap";
  ASSERT_TRUE(Press("DoubleCoinsButton"));
  EXPECT_EQ(ads->rewardedShows, 1) << "a second tap starts nothing";
  ads->EmitRewardedOpened();
  if (c.rewarded) ads->EmitRewarded();
  ads->EmitRewardedClosed();
  ads->rewardedLoaded = true;
  Step(1);
  EXPECT_EQ(game->Coins(), coins + c.added);
  EXPECT_EQ(TextOf("AlertText"), c.alert);
  EXPECT_FALSE(hub->references.btnDobleReward->interactable);
  hub->SetGameOverScore(10, 0, 0);
  EXPECT_TRUE(hub->references.btnDobleReward->interactable) << "the next end screen";
}

INSTANTIATE_TEST_SUITE_P(Coins, DoubleCoinsTest,
                         ::testing::Values(DoubleCase{"Rewarded", true, 245, "Received 245 Gold more"},
                                           DoubleCase{"ClosedEarly", false, 0, "Close ads while showing can't recieve Reward"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
