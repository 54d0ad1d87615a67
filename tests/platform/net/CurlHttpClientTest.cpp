// The libcurl client against servers on this machine: a cpp-httplib server for answers, and
// raw sockets for a port that refuses and a server that never answers. Time-outs are short
// (300 ms) so the whole program runs in about a second.
#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/LoopbackSocket.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {
// Sends requests with CurlHttpClient to servers on this machine and checks the one answer that its
// callback gets. Sending only queues the work; PollUntil then calls Poll as a frame loop would,
// and the callback runs inside one of those calls. PollUntil gives up quietly at its limit, so a
// test first asserts that an answer came and then looks into it. The later tests do the same over
// TLS, with certificates signed by a test CA.
constexpr float kShortTimeout = 0.3f;  // seconds
constexpr auto kPollLimit = 50ms;      // a Poll taking longer is a frame stalled on the network

struct PollRun {
  int polls = 0;
  Clock::duration longestPoll{};
  Clock::duration total{};
};

// Polls like a frame loop (a Poll, then ~1 ms of "frame") until `done` or `limit` passes.
template <typename Done>
PollRun PollUntil(HttpClient& client, Done done, Clock::duration limit = 5s) {
  PollRun run;
  const auto start = Clock::now();
  while (!done() && Clock::now() - start < limit) {
    const auto before = Clock::now();
    client.Poll();
    // Times Poll alone; the pause between polls stays out of the figure.
    run.longestPoll = std::max(run.longestPoll, Clock::now() - before);
    ++run.polls;
    std::this_thread::sleep_for(1ms);
  }
  run.total = Clock::now() - start;
  return run;
}

long Ms(Clock::duration d) { return long(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

// Both limits are the same, so a server that accepts and then says nothing ends the request after
// about 0.3 s instead of the client's defaults.
HttpRequest ShortRequest(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  request.connectTimeoutSeconds = kShortTimeout;
  request.timeoutSeconds = kShortTimeout;
  return request;
}

TEST(CurlHttpClient, GetDeliversTheBodyInsidePollOnThisThread) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/VantrelConfig.txt", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"video_wait\":30}", "text/plain");
    });
  });
  CurlHttpClient client;
  // The callback writes here by reference, and this goes before the client does at the end of the
  // test. That relies on the client's destructor making no callbacks, which
  // DestroyingTheClientCancelsEverything checks.
  std::optional<HttpResponse> answer;
  std::thread::id callbackThread;
  client.Get(server.Url("/VantrelConfig.txt"), [&](const HttpResponse& response) {
    answer = response;
    callbackThread = std::this_thread::get_id();
  });
  EXPECT_FALSE(answer.has_value()) << "Send never calls back";
  // A request counts as pending from the moment it is sent until its callback has run.
  EXPECT_EQ(client.PendingCount(), 1);

  const PollRun run = PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->Succeeded()) << answer->error;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "{\"video_wait\":30}");
  EXPECT_EQ(answer->error, "");
  // The callback ran on the thread that polls, so answer needs no lock.
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(client.PendingCount(), 0);
  EXPECT_LT(run.longestPoll, kPollLimit);
}

TEST(CurlHttpClient, PostFormFieldsArriveIntact) {
  // The characters that form encoding itself uses (&, =, +, % and the space), in a name as well as
  // in values, then text of several bytes a character and an empty value. A literal "%20" must
  // come back as those three characters and not as a space.
  const HttpFormFields fields = {
      {"name", "Zoë & Ørjan = 100% sûr"},
      {"country", "日本 🚗"},
      {"odd name & = %", "a+b c%20d"},
      {"empty", ""},
  };
  httplib::Params received;
  std::string contentType;
  LoopbackServer server([&](httplib::Server& s) {
    s.Post("/api/insert_name.php", [&](const httplib::Request& req, httplib::Response& res) {
      // Written on the server's thread and read by the test only once the answer has come, which
      // is after this handler returned.
      received = req.params;  // the server's own form decoding
      contentType = req.get_header_value("Content-Type");
      res.set_content("ok", "text/plain");
    });
  });
  CurlHttpClient client;
  std::optional<HttpResponse> answer;
  client.PostForm(server.Url("/api/insert_name.php"), fields, [&](const HttpResponse& r) { answer = r; });
  PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  ASSERT_TRUE(answer->Succeeded()) << answer->error;
  EXPECT_EQ(answer->body, "ok");
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  // An & or = left unescaped would split a field, so the count is checked before the values.
  ASSERT_EQ(received.size(), fields.size());
  for (const auto& [name, value] : fields) {
    ASSERT_EQ(received.count(name), 1u) << name;
    EXPECT_EQ(received.find(name)->second, value) << name;
  }
}

TEST(CurlHttpClient, RefusedConnectionIsAConnectFailure) {
  LoopbackSocket refusing(LoopbackSocket::Mode::RefusingPort);
  ASSERT_GT(refusing.Port(), 0);
  CurlHttpClient client;
  std::optional<HttpResponse> answer;
  client.Send(ShortRequest(refusing.Url("/api/get_name.php")), [&](const HttpResponse& r) { answer = r; });
  const PollRun run = PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->Succeeded());
  EXPECT_EQ(answer->failure, HttpFailure::Connect) << answer->error;
  // No HTTP answer came, so there is no status to report.
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error, "");
  EXPECT_LT(run.longestPoll, kPollLimit);
}

TEST(CurlHttpClient, SilentServerTimesOutWhilePollsStayQuick) {
  LoopbackSocket silent(LoopbackSocket::Mode::SilentServer);
  ASSERT_GT(silent.Port(), 0);
  CurlHttpClient client;
  std::optional<HttpResponse> answer;
  client.Send(ShortRequest(silent.Url("/VantrelConfig.txt")), [&](const HttpResponse& r) { answer = r; });
  const PollRun run = PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->failure, HttpFailure::Timeout) << answer->error;
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error, "");
  // Behaviour, not speed: the time-out is honoured, and no Poll waited on the silent server.
  EXPECT_GE(Ms(run.total), 250);
  EXPECT_LT(Ms(run.total), 3000);
  // With about 1 ms between polls, 300 ms has room for far more than 20; a Poll that waited on the
  // socket would leave only a few.
  EXPECT_GT(run.polls, 20);
  EXPECT_LT(run.longestPoll, kPollLimit) << "longest Poll " << Ms(run.longestPoll) << " ms";
}

TEST(CurlHttpClient, ServerErrorIsReportedAndNotASuccess) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/api/get_name.php", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("database down", "text/plain");
    });
  });
  CurlHttpClient client;
  std::optional<HttpResponse> answer;
  client.Get(server.Url("/api/get_name.php"), [&](const HttpResponse& r) { answer = r; });
  PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->Succeeded());
  EXPECT_EQ(answer->failure, HttpFailure::Status);
  EXPECT_EQ(answer->status, 500);
  // An error status keeps the body the server sent, unlike the answer that grows over the limit,
  // which comes with none.
  EXPECT_EQ(answer->body, "database down");
  EXPECT_NE(answer->error, "");
}

TEST(CurlHttpClient, RedirectIsFollowed) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    s.Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });
  });
  CurlHttpClient client;
  std::optional<HttpResponse> answer;
  client.Get(server.Url("/old"), [&](const HttpResponse& r) { answer = r; });
  PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->Succeeded()) << answer->error;
  // The body is that of the second address, so the caller sees one answer and not the redirect.
  EXPECT_EQ(answer->body, "moved");
}

TEST(CurlHttpClient, AnswerLongerThanTheLimitFails) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(64 * 1024, 'x'), "text/plain");
    });
  });
  CurlHttpClient::Settings settings;
  // The answer is 65536 bytes, 64 times this.
  settings.maxBodyBytes = 1024;
  CurlHttpClient client(settings);
  std::optional<HttpResponse> answer;
  client.Get(server.Url("/big"), [&](const HttpResponse& r) { answer = r; });
  PollUntil(client, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->failure, HttpFailure::Other);
  // The part that had arrived before the limit is not handed over.
  EXPECT_EQ(answer->body, "");
}

TEST(CurlHttpClient, BadAddressFailsInTheNextPoll) {
  CurlHttpClient client;
  std::optional<HttpResponse> answer;
  client.Get("notascheme://what", [&](const HttpResponse& r) { answer = r; });
  // The address is already hopeless when it is sent, yet the failure waits for Poll, so a caller
  // is not called back from inside its own Get.
  EXPECT_FALSE(answer.has_value());
  client.Poll();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->failure, HttpFailure::Other);
  EXPECT_NE(answer->error, "");
}

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
  });
  CurlHttpClient client;
  int calls = 0;
  std::optional<HttpResponse> kept;
  const HttpRequestId cancelled = client.Get(server.Url("/a"), [&](const HttpResponse&) { ++calls; });
  // A second request to the same path shows that the server answered and polling went on, so the
  // silence of the first one comes from Cancel.
  client.Get(server.Url("/a"), [&](const HttpResponse& r) { kept = r; });
  // One Poll before the cancel, so that the request has been handed to the client's loop and is
  // not just waiting in line.
  client.Poll();
  client.Cancel(cancelled);
  client.Cancel(cancelled);  // twice, and an unknown id: both ignored
  client.Cancel(12345);
  PollUntil(client, [&] { return kept.has_value(); });
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->body, "a");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST(CurlHttpClient, CallbackMaySendTheNextRequest) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/first", [](const httplib::Request&, httplib::Response& res) { res.set_content("1", "text/plain"); });
    s.Get("/second", [](const httplib::Request&, httplib::Response& res) { res.set_content("2", "text/plain"); });
  });
  CurlHttpClient client;
  std::string order;
  client.Get(server.Url("/first"), [&](const HttpResponse& first) {
    order += first.body;
    // Sent from inside Poll while it is delivering the first answer, so the client's list of
    // requests must bear growing during a callback.
    client.Get(server.Url("/second"), [&](const HttpResponse& second) { order += second.body; });
  });
  PollUntil(client, [&] { return order.size() == 2; });
  EXPECT_EQ(order, "12");
}

TEST(CurlHttpClient, DestroyingTheClientCancelsEverything) {
  LoopbackSocket silent(LoopbackSocket::Mode::SilentServer);
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
  });
  // Lives outside the block, because a callback made by the destructor would write to it.
  int calls = 0;
  {
    CurlHttpClient client;
    for (int i = 0; i < 4; ++i) {
      client.Get(silent.Url("/never"), [&](const HttpResponse&) { ++calls; });
      client.Get(server.Url("/a"), [&](const HttpResponse&) { ++calls; });
    }
    // Gets the eight requests going, so the destructor meets transfers in progress as well as the
    // failed one added below.
    client.Poll();
    client.Get("notascheme://what", [&](const HttpResponse&) { ++calls; });  // failed, not yet delivered
    // Four silent, four answerable and one failed: 9, so that single Poll must not have delivered
    // any of them.
    EXPECT_EQ(client.PendingCount(), 9);
  }  // the ASan preset checks that nothing leaks here
  EXPECT_EQ(calls, 0);
}
}  // namespace

namespace {
// Certificates made by tls/make-certs.sh: a test CA and two server certificates it signed.
std::string Tls(const std::string& name) { return std::string(VANTREL_TEST_TLS_DIR) + "/" + name; }

// Serves one page with the certificate and key named serverName and fetches it with trustedCa as
// the client's CA file. Which of the two is changed decides what check the caller is testing.
HttpResponse GetOverTls(const std::string& serverName, const std::string& trustedCa) {
  LoopbackServer server(
      [](httplib::Server& s) {
        s.Get("/VantrelConfig.txt", [](const httplib::Request&, httplib::Response& res) {
          res.set_content("secret", "text/plain");
        });
      },
      Tls(serverName + ".pem"), Tls(serverName + ".key"));
  CurlHttpClient::Settings settings;
  settings.caBundlePath = trustedCa;
  CurlHttpClient client(settings);
  std::optional<HttpResponse> answer;
  client.Send(ShortRequest(server.Url("/VantrelConfig.txt")), [&](const HttpResponse& r) { answer = r; });
  PollUntil(client, [&] { return answer.has_value(); });
  // If no callback came in time the result is a failure of kind Other, the same kind a refused
  // certificate gives; only the text differs.
  return answer.value_or(HttpResponse::Failed(HttpFailure::Other, "no answer"));
}

// The case that must work: it shows that the server and its certificate are in order, so the
// refusals in the other TLS tests come from the checks.
TEST(CurlHttpClient, TlsWithATrustedCertificateForThisHostSucceeds) {
  const HttpResponse answer = GetOverTls("loopback", Tls("ca.pem"));
  EXPECT_TRUE(answer.Succeeded()) << answer.error;
  EXPECT_EQ(answer.body, "secret");
}

TEST(CurlHttpClient, TlsPeerIsVerified) {
  // The same server, but its CA is not among the system's: the peer check must refuse it.
  const HttpResponse answer = GetOverTls("loopback", "");
  EXPECT_EQ(answer.failure, HttpFailure::Other);
  EXPECT_EQ(answer.body, "");
  // The word tells a refused certificate from GetOverTls's own "no answer".
  EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
}

TEST(CurlHttpClient, ARedirectNeverLeavesTls) {
  // Counted on the server's thread and read on the test's, hence atomic.
  std::atomic<int> plainRequests{0};
  LoopbackServer plain([&](httplib::Server& s) {
    s.Get("/new", [&](const httplib::Request&, httplib::Response& res) {
      ++plainRequests;
      res.set_content("in the clear", "text/plain");
    });
  });
  // A full http address: following it from the secure server would mean leaving https.
  const std::string target = plain.Url("/new");
  LoopbackServer secure(
      [&](httplib::Server& s) {
        s.Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
        // A path alone stays on the secure server, which is the redirect that must still work.
        s.Get("/up", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secret"); });
        s.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
      },
      Tls("loopback.pem"), Tls("loopback.key"));
  CurlHttpClient::Settings settings;
  settings.caBundlePath = Tls("ca.pem");
  CurlHttpClient client(settings);
  std::optional<HttpResponse> down, within;
  client.Send(ShortRequest(secure.Url("/down")), [&](const HttpResponse& r) { down = r; });
  client.Send(ShortRequest(secure.Url("/up")), [&](const HttpResponse& r) { within = r; });
  PollUntil(client, [&] { return down.has_value() && within.has_value(); });
  ASSERT_TRUE(down && within);
  EXPECT_FALSE(down->Succeeded());
  EXPECT_EQ(down->body, "");
  // The failed answer alone would not prove this: the client could have made the plain request and
  // then thrown its result away.
  EXPECT_EQ(plainRequests.load(), 0) << "nothing was sent in the clear";
  EXPECT_TRUE(within->Succeeded()) << "redirects within https are still followed: " << within->error;
  EXPECT_EQ(within->body, "secret");
}

TEST(CurlHttpClient, TlsHostIsVerified) {
  // A trusted certificate, but for another host name: the host check must refuse it.
  const HttpResponse answer = GetOverTls("other", Tls("ca.pem"));
  EXPECT_EQ(answer.failure, HttpFailure::Other);
  EXPECT_EQ(answer.body, "");
  EXPECT_NE(answer.error, "");
}
}  // namespace
