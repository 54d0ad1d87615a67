// The scripted client game tests use: answers per URL, delivered in the next Poll.
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/FakeHttpClient.h"

namespace {
const std::string kConfig = "https://game.test/VantrelConfig.txt";
const std::string kNames = "https://game.test/api/get_name.php";

// The answer is queued before the request exists, so it could be given at once. Get still returns
// without calling back, and the request counts as pending until Poll runs.
TEST(FakeHttpClient, QueuedAnswerArrivesInTheNextPoll) {
  FakeHttpClient client;
  client.QueueAnswer(kConfig, 200, "{}");
  std::optional<HttpResponse> answer;
  client.Get(kConfig, [&](const HttpResponse& r) { answer = r; });
  EXPECT_FALSE(answer.has_value()) << "never inside Send";
  EXPECT_EQ(client.PendingCount(), 1);
  client.Poll();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->Succeeded());
  EXPECT_EQ(answer->body, "{}");
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST(FakeHttpClient, RequestWaitsUntilItsAnswerIsQueued) {
  FakeHttpClient client;
  std::optional<HttpResponse> answer;
  client.Get(kNames, [&](const HttpResponse& r) { answer = r; });
  // Answers are matched by URL, not by arrival: this one is for the other address, so two Polls
  // leave the kNames request waiting.
  client.QueueAnswer(kConfig, 200, "other url");
  client.Poll();
  client.Poll();
  EXPECT_FALSE(answer.has_value());
  client.QueueAnswer(kNames, 500, "down");
  client.Poll();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->failure, HttpFailure::Status);
  EXPECT_EQ(answer->status, 500);
}

TEST(FakeHttpClient, AnswersForOneUrlAreUsedInOrder) {
  FakeHttpClient client;
  client.QueueAnswer(kNames, 200, "Ann");
  client.QueueAnswer(kNames, 200, "Bo");
  std::string names;
  // Three requests meet two answers. The first two callbacks append "Ann;" and "Bo;", and the
  // third request stays pending, which is the count of 1 below.
  for (int i = 0; i < 3; ++i) client.Get(kNames, [&](const HttpResponse& r) { names += r.body + ";"; });
  client.Poll();
  EXPECT_EQ(names, "Ann;Bo;");
  EXPECT_EQ(client.PendingCount(), 1);
}

TEST(FakeHttpClient, TimeOutWaitingFailsWhatHasNoAnswer) {
  FakeHttpClient client;
  std::optional<HttpResponse> answer;
  client.Get(kConfig, [&](const HttpResponse& r) { answer = r; });
  client.TimeOutWaiting();
  client.Poll();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->failure, HttpFailure::Timeout);
  // Emptied so that the last check sees only the second request; the time-out of the first would
  // otherwise still be in it.
  answer.reset();
  client.Get(kConfig, [&](const HttpResponse& r) { answer = r; });
  client.Poll();
  EXPECT_FALSE(answer.has_value()) << "the time-out applied to one Poll only";
}

TEST(FakeHttpClient, RecordsWhatWasSent) {
  FakeHttpClient client;
  // No Poll follows, so the null callback is not reached; the request is recorded as soon as it is
  // sent.
  client.PostForm(kNames, {{"name", "Zoë"}, {"country", "FR"}}, nullptr);
  ASSERT_NE(client.LastSent(), nullptr);
  EXPECT_EQ(client.LastSent()->request.method, HttpMethod::PostForm);
  EXPECT_EQ(client.LastSent()->request.url, kNames);
  EXPECT_EQ(client.LastSent()->request.fields, (HttpFormFields{{"name", "Zoë"}, {"country", "FR"}}));
  EXPECT_EQ(client.Sent().size(), 1u);
}

TEST(FakeHttpClient, CancelWorksEvenFromAnotherCallback) {
  FakeHttpClient client;
  client.QueueAnswer(kConfig, 200, "a");
  client.QueueAnswer(kConfig, 200, "b");
  std::string got;
  // Declared before the first callback, which captures it by reference. The id is filled in by the
  // second Get, and that is early enough because callbacks run only in Poll.
  HttpRequestId second = 0;
  client.Get(kConfig, [&](const HttpResponse& r) {
    got += r.body;
    client.Cancel(second);
  });
  second = client.Get(kConfig, [&](const HttpResponse& r) { got += r.body; });
  client.Poll();
  // Both requests have an answer ready for the same Poll, so without the cancel taking effect
  // midway this would be "ab".
  EXPECT_EQ(got, "a");
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST(FakeHttpClient, WhatACallbackSendsWaitsForTheNextPoll) {
  FakeHttpClient client;
  client.QueueAnswer(kConfig, 200, "1");
  // Queued up front, so the nested request has its answer ready while the first Poll is still
  // running. Only the rule under test holds it back to the second Poll.
  client.QueueAnswer(kNames, 200, "2");
  std::string order;
  client.Get(kConfig, [&](const HttpResponse& r) {
    order += r.body;
    client.Get(kNames, [&](const HttpResponse& r2) { order += r2.body; });
  });
  client.Poll();
  EXPECT_EQ(order, "1");
  client.Poll();
  EXPECT_EQ(order, "12");
}
}  // namespace
