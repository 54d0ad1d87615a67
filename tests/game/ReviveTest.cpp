// The revive offer after the human's death, and the energy videos: what the player sees and
// gets for each way a video ends.
#include <gtest/gtest.h>

#include "game/GameConfigData.h"
#include "game/VideoGateFixture.h"
#include "match/MatchStats.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/AlertController.h"
#include "ui/RVPanel.h"

namespace {
using R = VideoRewardCompletedResult;

class ReviveTest : public VideoGateFixture {
protected:
  // Reached through the hub's references, so it reads the same panel the game shows; it exists
  // only once the scene is up.
  RVPanel& panel() { return *hub->references.rvPanel; }
  // A self-kill, then the second the offer waits before it shows.
  Player* DieAndWaitForTheOffer() {
    Player* human = StartMatchAndLand();
    // A function that returns a value cannot use a fatal ASSERT, so a failed start is recorded
    // here and null handed back; each caller must assert on the pointer before using it.
    EXPECT_NE(human, nullptr);
    if (!human) return nullptr;
    Freeze(human);
    // Set before Die() so that the death counts as a self-kill; the offer then reads "Yourself"
    // and "Respawn" instead of a name and "Revenge".
    human->_killer = human;
    human->Die();
    EXPECT_FALSE(human->_killed) << "the offer holds the final death back";
    // 0.9 s and then 0.2 s more bracket the one-second wait: hidden just before it, shown at 1.1
    // s.
    StepSeconds(0.9f);
    EXPECT_FALSE(Shown("RVPanel_")) << "a second after the death";
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown("RVPanel_"));
    return human;
  }
};

TEST_F(ReviveTest, TheCountdownShowsEachSecondThenDismisses) {
  Player* human = DieAndWaitForTheOffer();
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(TextOf("RVKilledBy"), "Killed by: Yourself");
  EXPECT_EQ(panel().txtRespawn->text, "Respawn");
  std::vector<std::string> seen{TextOf("RVTimeText")};
  // The frame cap ends the loop should the offer never close. The panel is looked at again after
  // the step because it may close in that very frame, and its text must not be recorded then.
  for (int frame = 0; frame < 6 * 60 && Shown("RVPanel_"); ++frame) {
    Step(1);
    if (Shown("RVPanel_") && TextOf("RVTimeText") != seen.back()) seen.push_back(TextOf("RVTimeText"));
  }
  // A text is added only when it differs from the last one, so an exact match proves that no
  // second is skipped, repeated or shown as 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_FALSE(Shown("RVPanel_"));
  EXPECT_TRUE(human->_killed) << "dismissed: the final death";
  EXPECT_EQ(ads->rewardedShows, 0);
  StepSeconds(0.6f);
  EXPECT_EQ(ShownGroups(), "GameOver") << "0.5 s after a refused offer";
}

TEST_F(ReviveTest, RevivingStopsTheDismissAndRespawnsOnce) {
  Player* human = DieAndWaitForTheOffer();
  ASSERT_NE(human, nullptr);
  // Part of the countdown has run, so accepting has to cancel a dismissal that is already under
  // way.
  StepSeconds(2);
  ASSERT_TRUE(Press("AcceptRVButton"));
  EXPECT_FALSE(Shown("RVPanel_"));
  EXPECT_EQ(ads->rewardedShows, 1);
  ads->EmitRewardedOpened();
  StepSeconds(10);  // a long video: the offer's five seconds pass beneath it
  EXPECT_FALSE(human->_killed) << "no dismiss during the video";
  // This opens the video a second time before rewarding and closing it; the repeated opening must
  // not disturb the one result. The steps after it are needed because the gate hands results over
  // in a later frame, not inside the platform's events.
  PlayToTheEnd();
  Step(2);
  EXPECT_FALSE(human->_isDead);
  EXPECT_TRUE(human->isRespawned);
  EXPECT_EQ(ShownGroups(), "Game");
  // The second death is final: no second offer.
  human->Die();
  // PlayToTheEnd left another video loaded, so the missing offer comes from the earlier revive and
  // not from a lack of videos. 1.2 s is past the moment at which a first offer would have shown.
  StepSeconds(1.2f);
  EXPECT_FALSE(Shown("RVPanel_"));
  EXPECT_TRUE(human->_killed);
}

struct FailedReviveCase {
  const char* name;
  bool closeEarly;  // else nothing comes at all
  const char* alert;
};
// Found by GoogleTest through argument lookup, so a failing case is printed by its name instead of
// as raw bytes.
void PrintTo(const FailedReviveCase& c, std::ostream* os) { *os << c.name; }
class FailedReviveTest : public ReviveTest, public ::testing::WithParamInterface<FailedReviveCase> {};

TEST_P(FailedReviveTest, TheMatchEndsWhenTheAlertIsClosed) {
  const FailedReviveCase& c = GetParam();
  Player* human = DieAndWaitForTheOffer();
  ASSERT_NE(human, nullptr);
  ASSERT_TRUE(Press("AcceptRVButton"));
  if (c.closeEarly) {
    ads->EmitRewardedOpened();
    ads->EmitRewardedClosed();
    Step(1);
  } else {
    // Just over the 5 s the gate waits for a video to open before it reports LoadFail.
    StepSeconds(5.1f);  // the platform never answers
  }
  EXPECT_EQ(TextOf("AlertText"), c.alert);
  // The result has arrived but the death is still held back; only the alert's OK makes it final,
  // and the game over screen follows half a second later.
  EXPECT_FALSE(human->_killed);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_TRUE(human->_killed);
  StepSeconds(0.6f);
  EXPECT_EQ(ShownGroups(), "GameOver");
}

INSTANTIATE_TEST_SUITE_P(Revive, FailedReviveTest,
                         ::testing::Values(FailedReviveCase{"ClosedEarly", true, "Close ads while showing can't recieve Reward"},
                                           FailedReviveCase{"NeverCame", false, "Can't load Video right now, Try again later"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveTest, AKillByAnotherNamesTheKillerAndOffersRevenge) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  // The helper above makes the human its own killer, so this test plays the death itself with a
  // bot that stands still.
  Player* bot = AddStillBotPlayer({60, 0});
  human->_killer = bot;
  human->Die();
  StepSeconds(1.1f);
  ASSERT_TRUE(Shown("RVPanel_"));
  EXPECT_EQ(TextOf("RVKilledBy"), "Killed by: " + bot->PlayerName);
  EXPECT_EQ(panel().txtRespawn->text, "Revenge");
  EXPECT_FALSE(Shown("RVKillByMySelf"));
}

TEST_F(ReviveTest, NoVideoLoadedNoOffer) {
  ads->rewardedLoaded = false;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->_killer = human;
  human->Die();
  // Checked without a step in between: with no video to offer, Die() itself makes the death final.
  EXPECT_TRUE(human->_killed);
  StepSeconds(1.2f);
  EXPECT_FALSE(Shown("RVPanel_"));
}

TEST_F(ReviveTest, TheInterstitialShowsAtTheFinalDeathOfAPlayerNeverRevived) {
  // A rate of 1 takes the chance out of the interstitial, so one death must show exactly one.
  GameConfigData::updateAdsConfig(nlohmann::ordered_json::object(), 1.0f);
  // Without a rewarded video there is no offer to delay the final death, so the interstitial is
  // counted right after Die().
  ads->rewardedLoaded = false;
  ads->interstitialLoaded = true;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->_killer = human;
  human->Die();
  EXPECT_EQ(ads->interstitialShows, 1);
  // The ads configuration is shared by the whole program and would otherwise carry the rate of 1
  // into later tests.
  GameConfigData::ResetAdsConfig();
}

// ---- Energy

struct EnergyCase {
  const char* name;
  int lives;
  int after;
  const char* alert;
};
void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }
class EnergyVideoTest : public VideoGateFixture, public ::testing::WithParamInterface<EnergyCase> {};

// A video gives 10 lives up to the cap of 30: 5 becomes 15, while 25 becomes 30 and the alert
// names the 5 really added.
TEST_P(EnergyVideoTest, AddsUpToTheCapAndSaysHowMany) {
  const EnergyCase& c = GetParam();
  game->setLifeCount(c.lives);
  game->confirmedWatchVideoMoreLife();
  PlayToTheEnd();
  Step(2);
  EXPECT_EQ(game->lifeCount(), c.after);
  // The default of -1 tells a missing stored value from a real count.
  EXPECT_EQ(PlayerPrefs::GetInt("LIFE", -1), c.after);
  EXPECT_EQ(TextOf("AlertText"), c.alert);
  EXPECT_EQ(PlayerPrefs::GetInt("watched_video_energy", 0), 1);
  // The next video is already loaded, so the refusal can come only from the wait.
  EXPECT_FALSE(gate().canViewAds(ViewFor::GetMoreLife)) << "the next in 300 s";
}

INSTANTIATE_TEST_SUITE_P(
    Energy, EnergyVideoTest,
    ::testing::Values(EnergyCase{"Five", 5, 15, "Congratulation! Recieved <color=#1E79D9>10 Energy</color>"},
                      EnergyCase{"TwentyFive", 25, 30, "Congratulation! Recieved <color=#1E79D9>5 Energy</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A video is loaded, so it is the full energy alone that stops the show.
TEST_F(VideoGateFixture, FullEnergyShowsNoVideo) {
  game->setLifeCount(30);
  game->confirmedWatchVideoMoreLife();
  Step(1);
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_EQ(TextOf("AlertText"), "Full Energy! Max is 30 Energy");
}

TEST_F(VideoGateFixture, AWaitingEnergyOfferSaysHowLong) {
  game->setLifeCount(5);
  game->confirmedWatchVideoMoreLife();
  PlayToTheEnd();
  Step(2);
  // Clears the reward's alert, so the text read below belongs to the second request.
  AlertController::api()->closePanel();
  // 300 s less these 60 s leaves 240, shown as 4:00; the two frames stepped before must not turn
  // it into 3:59.
  StepSeconds(60);
  game->confirmedWatchVideoMoreLife();
  Step(1);
  EXPECT_EQ(TextOf("AlertText"), "No rewards video now! Please come back after 4:00");
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_TRUE(Shown("EnergyPopup"));
}

TEST_F(VideoGateFixture, AFailedEnergyVideoCanBeTriedAgainAtOnce) {
  game->setLifeCount(5);
  game->confirmedWatchVideoMoreLife();
  ads->EmitRewardedOpened();
  ads->EmitRewardedClosed();
  // Loaded again so that the last check depends on the wait alone, which the failed video must
  // have cleared.
  ads->rewardedLoaded = true;
  Step(1);
  EXPECT_EQ(game->lifeCount(), 5);
  EXPECT_EQ(TextOf("AlertText"), "Close ads while showing can't recieve Reward");
  EXPECT_TRUE(gate().canViewAds(ViewFor::GetMoreLife));
}

TEST_F(VideoGateFixture, ZeroLivesFreePlayGivesTenAndStartsTheMatch) {
  game->setLifeCount(0);
  game->Play(false);
  // Without lives Play() stops at an alert. Its OK starts the video, and the reward then starts
  // the match without a second call to Play().
  EXPECT_FALSE(game->isPLaying);
  ASSERT_TRUE(Press("AlertOk"));  // "Free"
  EXPECT_EQ(ads->rewardedShows, 1);
  PlayToTheEnd();
  Step(2);
  EXPECT_TRUE(game->isPLaying);
  // Ten lives, then the match's cost when it applies.
  EXPECT_EQ(game->lifeCount(), game->isDownEnergy() ? 9 : 10);
}
}  // namespace
