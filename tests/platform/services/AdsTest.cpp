// The simulated advertising platform: the order and the frames of its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ScriptedAdsService.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/storage/LogCapture.h"

namespace {
// Records every event as "<frame>:<name>" while it steps the service frame by frame.
class AdsRecorder {
public:
  // Replaces both sets of handlers on the service. They capture this, so the recorder must stay at
  // its address and alive while events can still arrive.
  explicit AdsRecorder(AdsService& ads) : _ads(ads) {
    ads.SetRewardedEvents({
        [this] { Note("loaded"); },
        [this](const std::string& m) { Note("failed " + m); },
        [this] { Note("opened"); },
        [this] { Note("started"); },
        [this](const std::string&, double) { Note("rewarded"); },
        [this] { Note("closed"); },
        [this] { Note("left"); },
    });
    ads.SetInterstitialEvents({
        [this] { Note("i-loaded"); },
        [this](const std::string& m) { Note("i-failed " + m); },
        [this] { Note("i-opened"); },
        [this] { Note("i-closed"); },
        [this] { Note("i-left"); },
    });
  }
  // The number goes up before Update, so events of the first Update are noted as frame 1 and those
  // fired before any Update as frame 0.
  void Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) {
      ++_frame;
      _ads.Update(seconds);
    }
  }
  // Public so that tests which install their own handlers can still write to the same log.
  void Note(const std::string& what) { events.push_back(std::to_string(_frame) + ":" + what); }
  std::vector<std::string> events;

private:
  AdsService& _ads;
  int _frame = 0;
};

using Events = std::vector<std::string>;

TEST(SimulatedAdsTest, RewardedVideoReportsLikeADevicePlatformOneStepPerFrame) {
  SimulatedAdsService ads(SimulatedAdsService::HeadlessTiming());
  AdsRecorder rec(ads);
  std::vector<bool> focus;
  // The hook reports the loss of focus when the video takes the screen and its return when the
  // video goes, once each.
  ads.SetFocusHook([&](bool has) { focus.push_back(has); });
  ads.Initialize("app");
  ads.LoadRewarded("unit", {});
  EXPECT_TRUE(rec.events.empty()) << "events come from Update, never from inside a call";
  rec.Frames(1, 1 / 60.0f);
  ASSERT_TRUE(ads.IsRewardedLoaded());
  ads.ShowRewarded();
  EXPECT_FALSE(ads.IsRewardedLoaded()) << "showing uses the video up";
  EXPECT_EQ(rec.events, (Events{"1:loaded"}));
  rec.Frames(5, 1 / 60.0f);
  // Opened and started share a frame; the reward and the closing take one further frame each,
  // although the headless timing has no real length to play.
  EXPECT_EQ(rec.events, (Events{"1:loaded", "2:opened", "2:started", "3:rewarded", "4:closed"}));
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_FALSE(ads.IsShowing());
}

TEST(SimulatedAdsTest, DesktopTimingPlaysTheSponsorScreenForItsSeconds) {
  SimulatedAdsService ads(SimulatedAdsService::DesktopTiming());  // load 1 s, video 5 s, close 0.5 s
  AdsRecorder rec(ads);
  ads.Initialize("app");
  ads.LoadRewarded("unit", {});
  // Three quarters of a second, one frame short of the load time.
  rec.Frames(3, 0.25f);
  EXPECT_FALSE(ads.IsRewardedLoaded());
  rec.Frames(1, 0.25f);
  ASSERT_TRUE(ads.IsRewardedLoaded());
  ads.ShowRewarded();
  rec.Frames(1, 0.25f);  // frame 5: opened
  EXPECT_TRUE(ads.IsShowing());
  // The opening frame does not use up playing time: the full 5 s of video and 0.5 s of closing are
  // still to come.
  EXPECT_FLOAT_EQ(ads.ShowingSecondsLeft(), 5.5f);
  rec.Frames(30, 0.25f);
  // From frame 5 the video takes 20 frames of 0.25 s, so the reward comes in frame 25, and the
  // closing takes two more.
  EXPECT_EQ(rec.events, (Events{"4:loaded", "5:opened", "5:started", "25:rewarded", "27:closed"}));
}

TEST(SimulatedAdsTest, AVideoClosedEarlyReportsClosedWithoutTheReward) {
  SimulatedAdsService ads(SimulatedAdsService::DesktopTiming());
  AdsRecorder rec(ads);
  ads.Initialize("app");
  ads.LoadRewarded("unit", {});
  rec.Frames(4, 0.25f);
  ads.ShowRewarded();
  rec.Frames(3, 0.25f);
  // Frames 5 to 7 have played. Skip itself raises no event; the closing is reported by the next
  // Update, in frame 8.
  ads.Skip();
  // Ten seconds, longer than the rest of the video, so a reward that was merely late would show
  // up.
  rec.Frames(40, 0.25f);
  EXPECT_EQ(rec.events, (Events{"4:loaded", "5:opened", "5:started", "8:closed"}));
}

TEST(SimulatedAdsTest, LoadFailuresAreReportedAsEvents) {
  struct Case {
    bool initialize;
    bool fill;
    const char* event;
  } cases[] = {{true, false, "1:failed no fill"}, {false, true, "1:failed not initialized"}};
  // Each case leaves out one condition, either the fill or the initialization, and expects a
  // single failure. The extra frames show that it is neither repeated nor followed by a load.
  for (const Case& c : cases) {
    SimulatedAdsService ads(SimulatedAdsService::HeadlessTiming());
    AdsRecorder rec(ads);
    if (c.initialize) ads.Initialize("app");
    ads.SetFill(c.fill);
    ads.LoadRewarded("unit", {});
    rec.Frames(3, 0.1f);
    EXPECT_EQ(rec.events, (Events{c.event}));
    EXPECT_FALSE(ads.IsRewardedLoaded());
  }
}

TEST(SimulatedAdsTest, ShowingWithoutAVideoDoesNothing) {
  // Must exist before Initialize, whose ready line is part of the count below.
  LogCapture log;
  SimulatedAdsService ads(SimulatedAdsService::HeadlessTiming());
  AdsRecorder rec(ads);
  ads.Initialize("app");
  ads.ShowRewarded();
  ads.ShowInterstitial();
  rec.Frames(3, 0.1f);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(log.Count("ADS"), 3);  // the ready line and one per refused show
}

TEST(SimulatedAdsTest, TheNextVideoCanBeRequestedFromTheClosedEvent) {
  SimulatedAdsService ads(SimulatedAdsService::HeadlessTiming());
  AdsRecorder rec(ads);
  ads.Initialize("app");
  RewardedAdEvents events;
  events.onLoaded = [&] { rec.Note("loaded"); };
  // Calls back into the service while its Update is still delivering the closing, so the service
  // must already accept a new request at this point.
  events.onClosed = [&] {
    rec.Note("closed");
    ads.LoadRewarded("unit", {});
  };
  // Takes the place of the recorder's handlers. The events left unset here still occur in frames 2
  // and 3 but reach nobody.
  ads.SetRewardedEvents(events);
  ads.LoadRewarded("unit", {});
  rec.Frames(1, 0.1f);
  ads.ShowRewarded();
  rec.Frames(4, 0.1f);
  // The request made in frame 4 is answered in frame 5, not within the Update that reported the
  // closing.
  EXPECT_EQ(rec.events, (Events{"1:loaded", "4:closed", "5:loaded"}));
}

TEST(SimulatedAdsTest, InterstitialIsSpentAfterItCloses) {
  LogCapture log;
  SimulatedAdsService ads(SimulatedAdsService::HeadlessTiming());
  AdsRecorder rec(ads);
  ads.Initialize("app");
  // An interstitial is an object with a life of its own: it has to be created before it can be
  // loaded, and it serves one showing.
  ads.CreateInterstitial("inter");
  ads.LoadInterstitial({});
  rec.Frames(1, 0.1f);
  ASSERT_TRUE(ads.IsInterstitialLoaded());
  ads.ShowInterstitial();
  rec.Frames(3, 0.1f);
  EXPECT_EQ(rec.events, (Events{"1:i-loaded", "2:i-opened", "3:i-closed"}));

  ads.LoadInterstitial({});  // a spent interstitial takes no new request
  rec.Frames(2, 0.1f);
  EXPECT_FALSE(ads.IsInterstitialLoaded());
  // Only a newly created interstitial can load again. Frames 5 and 6 passed without an event, so
  // its load is noted in frame 7.
  ads.DestroyInterstitial();
  ads.CreateInterstitial("inter");
  ads.LoadInterstitial({});
  rec.Frames(1, 0.1f);
  EXPECT_TRUE(ads.IsInterstitialLoaded());
  EXPECT_EQ(rec.events.back(), "7:i-loaded");
}

TEST(ScriptedAdsTest, RecordsRequestsAndFiresWhatTheTestSays) {
  ScriptedAdsService ads;
  AdsRecorder rec(ads);
  ads.Initialize("app-id");
  ads.SetConsent(true);
  ads.LoadRewarded("rv-unit", {{{"gdpr", "1"}}});
  ASSERT_EQ(ads.rewardedRequests.size(), 1u);
  EXPECT_EQ(ads.rewardedUnits[0], "rv-unit");
  EXPECT_EQ(ads.rewardedRequests[0].extras[0], (std::pair<std::string, std::string>{"gdpr", "1"}));
  EXPECT_FALSE(ads.IsRewardedLoaded());
  // Loading only records the request; the video counts as loaded once the test says so.
  ads.EmitRewardedLoaded();
  EXPECT_TRUE(ads.IsRewardedLoaded());
  ads.ShowRewarded();
  // The closing comes before the reward on purpose: this service passes events on in the order
  // given and imposes none. Frames is not called, so all are noted as frame 0.
  ads.EmitRewardedClosed();
  ads.EmitRewarded();
  EXPECT_EQ(ads.rewardedShows, 1);
  EXPECT_FALSE(ads.IsRewardedLoaded());
  EXPECT_EQ(rec.events, (Events{"0:loaded", "0:closed", "0:rewarded"}));
}

TEST(ScriptedAdsTest, AHandlerMayReplaceTheEventsWhileOneRuns) {
  ScriptedAdsService ads;
  int closed = 0;
  RewardedAdEvents events;
  events.onClosed = [&] {
    ++closed;
    ads.SetRewardedEvents({});  // destroys the handler that is running
  };
  ads.SetRewardedEvents(events);
  // The service has to keep the running handler alive until it returns, for instance by calling a
  // copy. The second call then finds no handler, and the count stays at 1.
  ads.EmitRewardedClosed();
  ads.EmitRewardedClosed();
  EXPECT_EQ(closed, 1);
}
}  // namespace
