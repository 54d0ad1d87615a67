// The analytics sender against a scripted HTTP client: what is stored when, what is sent, the
// waits between failures and the readiness answer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/ServerAnalyticsService.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// Drives a ServerAnalyticsService through a scripted HTTP client, a memory preference store and
// two clocks moved by hand, so nothing here waits or touches a network. A test calls Start, logs
// events and runs frames; a frame lets the service send a batch or take in a queued answer. What
// was sent is read back from the client's record, what is stored from the preference text itself.
// The store outlives the service within a test, so a second Start plays a restart of the game.
constexpr const char* kUrl = "http://collector.test/events";

class ServerAnalyticsTest : public ::testing::Test {
public:
  // PlayerPrefs is reached through static calls, so without a new store here the events and
  // numbers of one test would show up in the next.
  void SetUp() override { PlayerPrefs::Install(MakeMemoryPreferenceStore()); }

  // A new service over the store as it is: what a restart of the game sees.
  ServerAnalyticsService& Start(size_t maxStored = 1000, size_t batchSize = 100) {
    // The old service goes before the new one is built, so two of them are not at work on the one
    // store.
    service.reset();
    auto client = std::make_unique<FakeHttpClient>();
    // Taken before the move below empties `client`; the service owns the object from then on.
    http = client.get();
    ServerAnalyticsService::Settings settings;
    settings.eventsUrl = kUrl;
    settings.maxStored = maxStored;
    settings.batchSize = batchSize;
    // The clocks read the fixture's members at each call, so `now += 2` in a test counts from the
    // next frame on.
    service = std::make_unique<ServerAnalyticsService>(std::move(client), settings, [this] { return now; },
                                                       [this] { return wallMs; });
    // A test that starts without consent has to clear `consent` before Start; later changes go
    // through SetConsent.
    service->SetConsent(consent);
    return *service;
  }

  // The events the last request carried: (seq, name).
  std::vector<std::pair<int64_t, std::string>> LastBatch() const {
    std::vector<std::pair<int64_t, std::string>> out;
    // An empty result can mean no request, an unreadable body or an empty batch.
    if (!http->LastSent()) return out;
    const auto body = ParseJson(http->LastSent()->request.body);
    if (!body) return out;
    for (const Json& e : (*body)["events"]) out.emplace_back(e["seq"].get<int64_t>(), e["name"].get<std::string>());
    return out;
  }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    // Reads the preference text and not the service, so it shows what a restart would find. A
    // stored event is an array with its name at index 1, while a sent one is an object with a
    // `name` field.
    const auto doc = ParseJson(PlayerPrefs::GetString(ServerAnalyticsService::kQueueKey));
    if (doc)
      for (const Json& e : (*doc)["events"]) names.push_back(e[1].get<std::string>());
    return names;
  }
  // The step does not move `now`; a retry wait passes only when a test adds to it.
  void Frame() { service->Update(1.0f / 60); }
  // Answers the request in flight with `status` and runs the frame that delivers it.
  void Answer(int status) {
    // A failed ASSERT returns from this helper only, and the calling test runs on.
    ASSERT_NE(http->LastSent(), nullptr);
    http->QueueAnswer(kUrl, status, status < 300 ? R"({"stored":1})" : "down");
    Frame();
  }

  bool consent = true;  // the player accepted the privacy policy
  // Seconds, for the waits between failures.
  double now = 100;
  // Milliseconds; goes out as the `at` of an event.
  int64_t wallMs = 1766649600000;
  // Not owned: it points at the client inside `service` and is stale after the next Start.
  FakeHttpClient* http = nullptr;
  std::unique_ptr<ServerAnalyticsService> service;
};

TEST_F(ServerAnalyticsTest, EventsAreStoredBeforeSendingAndLeaveOnlyAfterTheCollectorTookThem) {
  Start();
  service->LogEvent("Play_Game_1");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Play_Game_1"})) << "in the store when LogEvent returns";
  Frame();
  ASSERT_EQ(http->Sent().size(), 1u);
  const HttpRequest& sent = http->Sent()[0].request;
  EXPECT_EQ(sent.method, HttpMethod::PostJson);
  EXPECT_EQ(sent.url, kUrl);
  const auto body = ParseJson(sent.body);
  ASSERT_TRUE(body);
  EXPECT_GE((*body)["install"].get<std::string>().size(), 8u);
  EXPECT_EQ((*body)["events"][0]["at"].get<int64_t>(), wallMs);

  service->LogEvent("Play_Game_2");  // while the batch is on its way
  Frame();
  EXPECT_EQ(http->Sent().size(), 1u) << "one request at a time";
  // The failure ends the request in flight but leaves both events queued.
  Answer(500);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Play_Game_1", "Play_Game_2"})) << "a failure removes nothing";

  // The first wait after a failure is 2 s; with the clock left alone the next frame would send
  // nothing.
  now += 2;
  Frame();
  ASSERT_EQ(http->Sent().size(), 2u);
  // The retry is a batch built anew, not the old body again: event 2, logged during the first
  // request, travels with event 1.
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{{1, "Play_Game_1"}, {2, "Play_Game_2"}}));
  // Logged after the batch of 1 and 2 went out, so the 200 must not remove it.
  service->LogEvent("Play_Game_3");
  Answer(200);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Play_Game_3"})) << "only what the batch carried leaves";
  Frame();
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{{3, "Play_Game_3"}}));
}

TEST_F(ServerAnalyticsTest, NothingLeavesTheDeviceBeforeConsentAndTheEventsWait) {
  consent = false;
  Start();
  service->LogEvent("Play_Game_1");
  // With consent a single frame is enough to send, so ten silent ones show that the batch is held
  // back.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(http->Sent().empty());
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Play_Game_1"})) << "kept for later";
  service->SetConsent(true);
  Frame();
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{{1, "Play_Game_1"}}));
}

TEST_F(ServerAnalyticsTest, ARestartSendsWhatTheLastRunLeftWithTheSameNumbers) {
  Start();
  service->LogEvent("New_Day_Login");
  service->LogEvent("Day_Login_Count_1");
  Frame();  // sent, but the game is killed before the answer
  const std::string install = ParseJson(http->LastSent()->request.body).value()["install"].get<std::string>();

  // Drops the service with its request unanswered. Events 1 and 2 are still in the store, so they
  // go out again, joined by 3.
  Start();
  service->LogEvent("Day_Login_Count_2");
  Frame();
  const auto body = ParseJson(http->LastSent()->request.body).value();
  EXPECT_EQ(body["install"].get<std::string>(), install) << "the install id is kept";
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{
                             {1, "New_Day_Login"}, {2, "Day_Login_Count_1"}, {3, "Day_Login_Count_2"}}))
      << "numbers survive, so the collector keeps a batch sent twice once";
  // A 200 empties the queue even though this body has no `stored` count.
  http->QueueAnswer(kUrl, 200, "{}");
  Frame();
  ASSERT_EQ(service->StoredCount(), 0u);

  Start();  // nothing waits now, and the numbers still go on: a number used again is dropped
  service->LogEvent("Day_Login_Count_3");
  Frame();
  // The 4 cannot be worked out from stored events, as none are left: the count has to be kept
  // apart from them.
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{{4, "Day_Login_Count_3"}}));
}

TEST_F(ServerAnalyticsTest, FailuresWaitTwoSecondsDoublingUpToAMinute) {
  Start();
  service->LogEvent("Play_Game_1");
  Frame();
  // Doubling gives 2, 4, 8, 16, 32; the next would be 64 and is cut to 60, and the second 60 shows
  // that it stays there.
  const double kWaits[] = {2, 4, 8, 16, 32, 60, 60};
  for (double wait : kWaits) {
    Answer(503);
    EXPECT_DOUBLE_EQ(service->RetryDelaySeconds(), wait);
    const size_t sent = http->Sent().size();
    // In the first round the failure comes at 100: the frame at 101.99 sends nothing, the one at
    // 102 sends again.
    now += wait - 0.01;
    Frame();
    EXPECT_EQ(http->Sent().size(), sent) << "too early after a wait of " << wait;
    now += 0.01;
    Frame();
    EXPECT_EQ(http->Sent().size(), sent + 1) << "after a wait of " << wait;
  }
  Answer(200);
  EXPECT_EQ(service->RetryDelaySeconds(), 0) << "a success starts the waits again from 2 s";
  EXPECT_EQ(service->StoredCount(), 0u);
}

TEST_F(ServerAnalyticsTest, TheQueueKeepsTheNewestWhenFullAndBatchesAreBounded) {
  Start(/*maxStored=*/5, /*batchSize=*/2);
  // Seven events in a queue of five: 1 and 2 are pushed out, and the rest keep their numbers 3 to
  // 7.
  for (int i = 1; i <= 7; ++i) service->LogEvent("Event_" + std::to_string(i));
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Event_3", "Event_4", "Event_5", "Event_6", "Event_7"}));
  Start(5, 2);  // the bound holds across a restart too
  Frame();
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{{3, "Event_3"}, {4, "Event_4"}}));
  // Removes 3 and 4 only, so the next batch of two starts at 5 and leaves 7 waiting.
  Answer(200);
  Frame();
  EXPECT_EQ(LastBatch(), (std::vector<std::pair<int64_t, std::string>>{{5, "Event_5"}, {6, "Event_6"}}));
}

TEST_F(ServerAnalyticsTest, ReadyOnlyOnceTheCollectorAnswered) {
  Start();
  std::vector<AnalyticsStatus> answers;
  service->CheckDependencies([&](AnalyticsStatus s) { answers.push_back(s); });
  Frame();
  ASSERT_EQ(http->Sent().size(), 1u) << "an empty batch probes the collector";
  EXPECT_EQ(LastBatch().size(), 0u);
  // Answer can only give a status, so a connection that fails is queued directly.
  http->QueueAnswer(kUrl, HttpResponse::Failed(HttpFailure::Connect, "refused"));
  Frame();
  Frame();
  EXPECT_TRUE(answers.empty()) << "no answer while the collector is away";
  // The 2 s wait holds for an empty probe as well.
  now += 2;
  Frame();
  Answer(200);
  Frame();
  // One entry, although another frame ran after the answer: the callback is called once.
  EXPECT_EQ(answers, (std::vector<AnalyticsStatus>{AnalyticsStatus::Available}));
  EXPECT_TRUE(service->ServerAnswered());
}

TEST_F(ServerAnalyticsTest, ABatchTheCollectorRefusesIsDroppedAndBadNamesNeverQueue) {
  Start();
  service->LogEvent("Unlock_Car_red car");  // not a name the collector takes
  EXPECT_EQ(service->StoredCount(), 0u);
  service->LogEvent("Play_Game_1");
  Frame();
  Answer(400);
  EXPECT_EQ(service->StoredCount(), 0u) << "a refused batch would block the queue for ever";
  service->LogEvent("Play_Game_2");
  Frame();
  // A 4xx like the 400 above, but handled as the 503s are: the event stays.
  Answer(429);
  EXPECT_EQ(service->StoredCount(), 1u) << "too many requests is a failure to retry";
}

TEST_F(ServerAnalyticsTest, ADamagedQueueStartsAfreshAndIsReplaced) {
  // Set before Start, as the count is right as soon as the service exists.
  PlayerPrefs::SetString(ServerAnalyticsService::kQueueKey, "{not json");
  Start();
  EXPECT_EQ(service->StoredCount(), 0u);
  // Logging writes the whole queue again, which is what replaces the damaged text.
  service->LogEvent("Play_Game_1");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Play_Game_1"}));
}
}  // namespace
