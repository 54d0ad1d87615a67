// The video gate: one result per video from the platform's events, waits per kind that
// survive a restart, the connectivity probe, consent, interstitial chance and result alerts.
#include <gtest/gtest.h>

#include "game/GameConfigData.h"
#include "game/VideoGateFixture.h"
#include "common/BuildSettings.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/AlertController.h"

namespace {
using R = VideoRewardCompletedResult;
// In milliseconds. It has to agree with the fixture's clock, because WaitRestartTest computes
// stored starts from it before the scene exists.
constexpr int64_t kStartWall = 1'721'037'600'000;  // the fixture's wall clock at the scene's start

// ---- One result per video

enum class Ev { Opened, Rewarded, Closed, FailedToLoad, FocusBack };
struct FoldCase {
  const char* name;
  bool stalePreloadFailure;  // a background load failed before the show
  std::vector<Ev> events;
  float secondsAfter;        // stepped after the events
  std::optional<R> result;   // none: the caller still waits
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class ResultFoldTest : public VideoGateFixture, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(ResultFoldTest, OneResultReachesTheCaller) {
  const FoldCase& c = GetParam();
  // The step gives the gate a frame to deal with the old failure before the show begins; if it
  // were kept, the new video would end as LoadFail instead of Shutdown.
  if (c.stalePreloadFailure) ads->EmitRewardedFailedToLoad("no fill");
  Step(1);
  ads->rewardedLoaded = true;
  Show(ViewFor::ExtraLife);
  EXPECT_TRUE(gate().isWatchingAds);
  // The events arrive back to back with no frame between them, so the gate has to judge them
  // together at the next step and not by the first that comes.
  for (Ev e : c.events) {
    switch (e) {
      case Ev::Opened: ads->EmitRewardedOpened(); break;
      case Ev::Rewarded: ads->EmitRewarded(); break;
      case Ev::Closed: ads->EmitRewardedClosed(); break;
      case Ev::FailedToLoad: ads->EmitRewardedFailedToLoad("gone"); break;
      // Not an ad event: the app regains focus, which stands in for a close that the platform
      // never reports.
      case Ev::FocusBack: gate().OnApplicationFocus(true); break;
    }
  }
  EXPECT_TRUE(results.empty()) << "never from inside a platform event";
  StepSeconds(c.secondsAfter);
  if (!c.result) {
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(gate().isWatchingAds);
    return;
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], *c.result);
  EXPECT_FALSE(gate().isWatchingAds);
  // Longer than the 5 s limit for a video that does not open, so a timer left running would show
  // up as a second result.
  StepSeconds(6);
  EXPECT_EQ(results.size(), 1u) << "delivered once";
}

// A reward counts whether it comes before or after the close. When no close comes, the returned
// focus settles it after 0.25 s: still waiting at 0.1 s, delivered by 0.3 s. The 5 s limit applies
// only until the video opens, so silence fails at 5.05 s but not at 4.9 s, and an opened video may
// run for 20 s.
INSTANTIATE_TEST_SUITE_P(
    Gate, ResultFoldTest,
    ::testing::Values(
        FoldCase{"RewardedThenClosed", false, {Ev::Opened, Ev::Rewarded, Ev::Closed}, 0.1f, R::Susscess},
        FoldCase{"ClosedThenRewarded", false, {Ev::Opened, Ev::Closed, Ev::Rewarded}, 0.1f, R::Susscess},
        FoldCase{"ClosedEarly", false, {Ev::Opened, Ev::Closed}, 0.1f, R::Shutdown},
        FoldCase{"StaleFailureDropped", true, {Ev::Opened, Ev::Closed}, 0.1f, R::Shutdown},
        FoldCase{"RewardedFocusBackNoClose", false, {Ev::Opened, Ev::Rewarded, Ev::FocusBack}, 0.3f, R::Susscess},
        FoldCase{"FocusBackWaitsAQuarterSecond", false, {Ev::Opened, Ev::Rewarded, Ev::FocusBack}, 0.1f, std::nullopt},
        FoldCase{"NothingCameFor5s", false, {}, 5.05f, R::LoadFail},
        FoldCase{"NothingCameFor4s", false, {}, 4.9f, std::nullopt},
        FoldCase{"LongVideoStillPlaying", false, {Ev::Opened}, 20, std::nullopt},
        FoldCase{"FailedAfterShow", false, {Ev::FailedToLoad}, 0.1f, R::LoadFail}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoGateFixture, NoVideoLoadedFailsAtOnceAndAsksForOne) {
  ads->rewardedLoaded = false;
  const size_t asked = ads->rewardedUnits.size();
  Show(ViewFor::GetMoreLife);
  // No step is needed here: a show that cannot start answers its caller inside the call, unlike a
  // video that was started.
  ASSERT_EQ(results, std::vector<R>{R::LoadFail});
  EXPECT_EQ(ads->rewardedShows, 0);
  // The refused show also asks the platform to load a video, which gives a later attempt something
  // to play.
  EXPECT_EQ(ads->rewardedUnits.size(), asked + 1);
  EXPECT_FALSE(gate().isWatchingAds);
  EXPECT_FALSE(gate().canViewAds(ViewFor::GetMoreLife)) << "nothing to play";
  ads->rewardedLoaded = true;
  // Loading a video is enough to offer the kind again, so the failed start did not begin the 300 s
  // wait.
  EXPECT_TRUE(gate().canViewAds(ViewFor::GetMoreLife)) << "a failed start is no use";
}

TEST_F(VideoGateFixture, ASuccessCountsOnTheFirstDayOnly) {
  Show(ViewFor::ExtraLife);
  PlayToTheEnd();
  Step(1);
  EXPECT_EQ(gate().viewAdsCount(), 1);
  // Changing the stored first day puts the second success outside it. The caller is still told
  // Susscess; only the count stays at 1.
  PlayerPrefs::SetString("FirstDayLogin", "111999");
  Show(ViewFor::ExtraLife);
  PlayToTheEnd();
  Step(1);
  EXPECT_EQ(results, (std::vector<R>{R::Susscess, R::Susscess}));
  EXPECT_EQ(gate().viewAdsCount(), 1);
}

TEST_F(VideoGateFixture, ALongVideoAwayIsNoRestart) {
  Show(ViewFor::ExtraLife);
  ads->EmitRewardedOpened();
  game->OnApplicationFocus(false);
  // Moves the clock without running frames, as while the app is in the background. The same 90 s
  // is used twice, so only the video can explain the different outcomes.
  clock.Advance(90);
  game->OnApplicationFocus(true);
  EXPECT_FALSE(game->reloadRequested);
  ads->EmitRewarded();
  ads->EmitRewardedClosed();
  // The result is delivered in this frame, which ends the watching; without it the second absence
  // would still count as part of the video.
  Step(1);
  EXPECT_EQ(results, std::vector<R>{R::Susscess});
  game->OnApplicationFocus(false);
  clock.Advance(90);
  game->OnApplicationFocus(true);
  EXPECT_TRUE(game->reloadRequested) << "away without a video: the game starts again";
}

// ---- Waits

TEST_F(VideoGateFixture, FirstStartOffersEveryKind) {
  // Relies on the fixture's loaded video: with no stored starts, nothing else can hold a kind
  // back.
  for (ViewFor kind : kAllViewFor) {
    EXPECT_TRUE(gate().canViewAds(kind)) << ToString(kind);
    EXPECT_EQ(gate().getTimeWatchAdsCountDown(kind), 0) << ToString(kind);
  }
}

TEST_F(VideoGateFixture, AStartWaitsItsKindOnlyAndAClearOffersItAgain) {
  Show(ViewFor::GetMoreLife);
  // The start is stored under the kind's own name in wall-clock milliseconds, and already at the
  // show, before the video has ended.
  EXPECT_EQ(PlayerPrefs::GetString("GetMoreLife"), std::to_string(clock.wallMs));
  PlayToTheEnd();
  Step(1);
  EXPECT_FALSE(gate().canViewAds(ViewFor::GetMoreLife));
  EXPECT_EQ(gate().getTimeWatchAdsCountDown(ViewFor::GetMoreLife), 300);
  // A video is loaded for both kinds, so this shows that one kind's wait does not hold back
  // another.
  EXPECT_TRUE(gate().canViewAds(ViewFor::Earned5000Gold));
  StepSeconds(100);
  EXPECT_EQ(gate().getTimeWatchAdsCountDown(ViewFor::GetMoreLife), 200);
  gate().clearViewHistory(ViewFor::GetMoreLife);
  EXPECT_TRUE(gate().canViewAds(ViewFor::GetMoreLife));
}

TEST_F(VideoGateFixture, TheRemoteWaitCounts) {
  // The GETMORELIFE entry replaces the 300 s wait with 600, but the DailyReCheckIn entry does not
  // set its kind's wait, which is expected to be 3 and not 50.
  nlohmann::ordered_json config = {{"GETMORELIFE", 600}, {"DailyReCheckIn", 50}};
  GameConfigData::updateAdsConfig(config, 0.3f);
  Show(ViewFor::GetMoreLife);
  // The second show needs a loaded video to start. Neither video is played out, since a wait
  // counts from the show and not from the result.
  ads->rewardedLoaded = true;
  Show(ViewFor::DailyReCheckIn);
  EXPECT_EQ(gate().getTimeWatchAdsCountDown(ViewFor::GetMoreLife), 600);
  EXPECT_EQ(gate().getTimeWatchAdsCountDown(ViewFor::DailyReCheckIn), 3);
  // Puts the shared configuration back, so that tests run later see the usual waits.
  GameConfigData::ResetAdsConfig();
}

struct RestartCase {
  const char* name;
  const char* stored;   // the stored start of GetMoreLife, as text; "" for "seconds ago" below
  // Used only when the stored text is empty; a negative number puts the start in the future.
  int64_t secondsAgo;   // the start lay this long before the wall clock at the restart
  int left;             // seconds left after the restart
  bool warned;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class WaitRestartTest : public VideoGateFixture, public ::testing::WithParamInterface<RestartCase> {
  void BeforeScene() override {
    // The start has to be stored before the scene is created, so that the gate finds it there as
    // it would after a real restart.
    VideoGateFixture::BeforeScene();
    const RestartCase& c = GetParam();
    PlayerPrefs::SetString("GetMoreLife", *c.stored ? std::string(c.stored)
                                                    : std::to_string(kStartWall - c.secondsAgo * 1000));
  }
};

TEST_P(WaitRestartTest, TheWaitLeftComesFromTheStoredStart) {
  const RestartCase& c = GetParam();
  // Four frames ran since the scene's start.
  EXPECT_NEAR(gate().getTimeWatchAdsCountDown(ViewFor::GetMoreLife), c.left, 1);
  // An offer must open exactly when its countdown reaches 0; the two answers may not disagree.
  EXPECT_EQ(gate().canViewAds(ViewFor::GetMoreLife), c.left == 0);
  EXPECT_EQ(Warned("not a date number"), c.warned);
}

// With a wait of 300 s, a start 100 s ago leaves 200 and one 600 s ago leaves nothing. A start an
// hour ahead, as after the device clock was set back, is held to the full 300 instead of 3900.
// Text that is no number counts as no wait and leaves a warning.
INSTANTIATE_TEST_SUITE_P(
    Gate, WaitRestartTest,
    ::testing::Values(RestartCase{"Used100sAgo", "", 100, 200, false},
                      RestartCase{"Used10MinutesAgo", "", 600, 0, false},
                      RestartCase{"StartInTheFuture", "", -3600, 300, false},
                      RestartCase{"Damaged", "soon", 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoGateFixture, AWaitGoesOnAcrossARestart) {
  Show(ViewFor::GetMoreLife);
  PlayToTheEnd();
  // These 40 s and the 60 s while closed make 100, so 200 of the 300 are left.
  StepSeconds(40);
  Restart();
  clock.Advance(60);  // closed for a minute: the monotonic clock of the new run goes on too
  EXPECT_NEAR(gate().getTimeWatchAdsCountDown(ViewFor::GetMoreLife), 200, 1);
  // Wall time stands still here, so the wait left must stay at 200; a wait measured on the
  // monotonic clock would come out wrong.
  clock.seconds = 0;  // a new process starts its monotonic clock again
  Restart();
  EXPECT_NEAR(gate().getTimeWatchAdsCountDown(ViewFor::GetMoreLife), 200, 1);
}

// ---- Connectivity

TEST_F(VideoGateFixture, OfflineThenOnline) {
  FakeHttpClient probe;
  GoOffline(probe);
  EXPECT_FALSE(PopupVideoReward::connectedInternet);
  // The video is still loaded and no wait is running, so being offline alone refuses each kind.
  for (ViewFor kind : kAllViewFor) EXPECT_FALSE(gate().canViewAds(kind)) << ToString(kind);
  Show(ViewFor::ExtraLife);
  // Told at once, without a step, and with a result of its own so that the player can be shown the
  // right reason.
  EXPECT_EQ(results, std::vector<R>{R::Nointernetion});
  EXPECT_EQ(ads->rewardedShows, 0);
  // Queued before the poll, which completes the pending probe with it; that answer alone brings
  // the offers back.
  probe.QueueAnswer(kProbeAddress, 200, "ok");
  probe.Poll();  // the probe the refused offers started
  EXPECT_TRUE(PopupVideoReward::connectedInternet);
  EXPECT_TRUE(gate().canViewAds(ViewFor::ExtraLife));
}

// ---- Consent

TEST_F(VideoGateFixture, AReturningPlayersConsentIsReportedOnce) {
  // Exactly one entry: the stored consent is passed on at the start without asking the player
  // again.
  EXPECT_EQ(ads->consent, std::vector<bool>{true});
  EXPECT_EQ(ads->initializedWith.size(), 1u);
}

class FirstLaunchConsentTest : public VideoGateFixture {
  void BeforeScene() override {
    VideoGateFixture::BeforeScene();
    // Without the stored acceptance the scene starts as a first launch and shows the consent
    // panel.
    PlayerPrefs::DeleteKey("accept_private_policy");
  }
};

TEST_F(FirstLaunchConsentTest, ReportedOnlyOnceTheConsentPanelIsAccepted) {
  // Time for a report sent too early to show itself; neither the ads nor the analytics may hear of
  // consent before the press.
  StepSeconds(1);
  EXPECT_TRUE(ads->consent.empty());
  EXPECT_TRUE(analytics->consent.empty());
  ASSERT_TRUE(Press("ConsentAccept"));
  EXPECT_EQ(ads->consent, std::vector<bool>{true});
  EXPECT_EQ(analytics->consent, std::vector<bool>{true});
}

// ---- Interstitials

struct ChanceCase {
  const char* name;
  float rate;
  // Videos watched on the first day; enough of them lower the chance of an interstitial.
  int firstDayVideos;
  float expected;
};
void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }
class InterstitialChanceTest : public VideoGateFixture, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(InterstitialChanceTest, ShowsAtTheRate) {
  const ChanceCase& c = GetParam();
  GameConfigData::updateAdsConfig(nlohmann::ordered_json::object(), c.rate);
  PlayerPrefs::SetInt("first_day_view_ads", c.firstDayVideos);
  ads->interstitialLoaded = true;
  // With 8000 draws at a chance of 0.5 the share has a standard deviation of about 0.0056, so the
  // tolerance of 0.02 is more than three times that and still tells 0.5 from 0.25 clearly.
  constexpr int kTrials = 8000;
  int shown = 0;
  for (int i = 0; i < kTrials; ++i) shown += gate().canShowInterstitialAds();
  EXPECT_NEAR(float(shown) / kTrials, c.expected, 0.02f);
  ads->interstitialLoaded = false;
  EXPECT_FALSE(gate().canShowInterstitialAds()) << "none loaded";
  GameConfigData::ResetAdsConfig();
}

// Four first-day videos leave the rate of 0.5 as it is, seven halve it to 0.25, and a rate of 0
// shows none.
INSTANTIATE_TEST_SUITE_P(Gate, InterstitialChanceTest,
                         ::testing::Values(ChanceCase{"Half", 0.5f, 0, 0.5f}, ChanceCase{"FourVideos", 0.5f, 4, 0.5f},
                                           ChanceCase{"SevenVideosHalve", 0.5f, 7, 0.25f},
                                           ChanceCase{"Never", 0.0f, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoGateFixture, ASpentInterstitialIsReleasedAndTheNextRequested) {
  // The scene may have requested interstitials already, so the test counts from here instead of
  // from zero.
  const size_t requests = ads->interstitialRequests.size();
  ads->interstitialLoaded = true;
  gate().ShowInterstitialAd();
  EXPECT_EQ(ads->interstitialShows, 1);
  ads->EmitInterstitialClosed();
  // Closing gives the shown ad back to the platform, and a new request follows at once so that a
  // later chance has one to show.
  EXPECT_EQ(ads->interstitialDestroys, 1);
  EXPECT_EQ(ads->interstitialRequests.size(), requests + 1);
  ASSERT_FALSE(ads->interstitialRequests.back().extras.empty());
}

// ---- Result alerts

struct AlertCase {
  R result;
  const char* text;
  // Whether the alert must also report Ads_Load_Fail to the analytics.
  bool loadFailEvent;
};
class ResultAlertTest : public VideoGateFixture, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(ResultAlertTest, NamesWhatWentWrong) {
  const AlertCase& c = GetParam();
  bool ok = false;
  // The analytics is made available first so that events get through, then emptied, so that only
  // what the alert sends is searched below.
  analytics->Answer(AnalyticsStatus::Available);
  Step(1);
  analytics->ClearEvents();
  gate().showAdsResultAlert(c.result, [&] { ok = true; });
  Step(1);
  EXPECT_EQ(TextOf("AlertText"), c.text);
  ASSERT_TRUE(Press("AlertOk"));
  // The callback is what lets a caller go on once the player has answered, as the revive does when
  // it ends the match.
  EXPECT_TRUE(ok);
  bool sentFail = false;
  // Searched as a part of the text, because a recorded event may hold more than its name.
  for (const auto& e : analytics->Events()) sentFail |= e.find("Ads_Load_Fail") != std::string::npos;
  EXPECT_EQ(sentFail, c.loadFailEvent);
}

// Only LoadFail is reported as an event: a lost connection or a video closed by the player is no
// failure to load. With no name generator given, the cases are numbered from 0.
INSTANTIATE_TEST_SUITE_P(Gate, ResultAlertTest,
                         ::testing::Values(AlertCase{R::Nointernetion, "No Internet connection! Turn on wifi and try again", false},
                                           AlertCase{R::LoadFail, "Can't load Video right now, Try again later", true},
                                           AlertCase{R::Shutdown, "Close ads while showing can't recieve Reward", false}));
}  // namespace
