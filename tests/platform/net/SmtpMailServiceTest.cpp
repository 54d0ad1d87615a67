// The mail service against a real mail server on 127.0.0.1 (aiosmtpd, started per test) with
// STARTTLS and a login: a mail arrives whole; what a player typed cannot add headers or
// recipients; a certificate from a CA the client does not trust, a refusing port and a silent
// server all fail, the silent one within the time-out; no account sends nothing; and no log
// line of any of it holds the password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/LoopbackSocket.h"
#include "platform/net/SmtpMailService.h"
#include "platform/net/SmtpMessage.h"
#include "platform/net/SmtpTestServer.h"
#include "platform/storage/LogCapture.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {
constexpr const char* kAccount = "feedback@vantrel.test";
// The fixture searches every captured log line for this text after each test, so it must be a
// string that no ordinary message contains.
constexpr const char* kPassword = "s3cret-Pa55word!";
constexpr auto kUpdateLimit = 50ms;  // an Update taking longer is a frame stalled on the network

// Shared ground for the tests: certificates made once for the suite, a log capture per test, and
// helpers that start a server, send one mail and measure how the service behaved meanwhile.
class SmtpMailTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's
    // certificates and mail folders.
    certificates = ::testing::TempDir() + "vantrel-smtp-" + std::to_string(getpid());
    certificatesMade = SmtpTestServer::Available() && SmtpTestServer::MakeCertificates(certificates);
  }
  // The order matters: a skip or a failed assertion returns from here before the log capture
  // exists, and TearDown relies on that to know there is nothing to check.
  void SetUp() override {
    if (!SmtpTestServer::Available())
      GTEST_SKIP() << "python3-aiosmtpd is not installed (scripts/install-deps.sh installs it): no mail server to test against";
    ASSERT_TRUE(certificatesMade) << "openssl could not make the test certificates";
    log.emplace();
  }
  void TearDown() override {
    // googletest calls TearDown even when SetUp skipped or failed, and then there is no capture to
    // read.
    if (!log) return;
    for (const LogCapture::Line& line : log->Lines())
      EXPECT_EQ(line.message.find(kPassword), std::string::npos) << "the password was logged: " << line.message;
    log.reset();
  }

  bool StartServer(SmtpTestServer& server, const std::string& certificate, bool plain = false) {
    // Counts across all tests of the process, so each start gets its own folder (mails-1, mails-2
    // and so on) and a test cannot count mails left by an earlier one.
    static int run = 0;
    return server.Start(certificates + "/" + certificate + ".pem", certificates + "/" + certificate + ".key", kAccount,
                        kPassword, certificates + "/mails-" + std::to_string(++run), plain);
  }
  // The sender differs from the login account, so a test that checks the sender can tell the two
  // apart. The time-out of 5 s is shorter than the 15 s SendAndWait allows, so a stalled mail can
  // report its own failure before the wait ends.
  static SmtpSettings Settings(int port) {
    SmtpSettings s;
    s.server = "127.0.0.1";
    s.port = port;
    s.account = kAccount;
    s.password = kPassword;
    s.from = "game@vantrel.test";
    s.to = "support@vantrel.test";
    s.caBundlePath = certificates + "/ca.pem";
    s.timeoutSeconds = 5;
    return s;
  }

  // What one send led to. An empty result means no answer came within the limit, which equals no
  // MailResult and so fails the comparison in the test. SendAndWait leaves pendingAfter at 0;
  // SendVia fills it in.
  struct Outcome {
    std::optional<MailResult> result;
    bool onThisThread = false;
    Clock::duration longestUpdate{}, total{};
    int pendingAfter = 0;
  };
  // Updates like a frame loop (an Update, then ~1 ms of "frame") until the answer comes.
  static Outcome SendAndWait(SmtpMailService& mail, MailMessage message, Clock::duration limit = 15s) {
    Outcome o;
    const auto caller = std::this_thread::get_id();
    mail.Send(message, [&](MailResult r) {
      o.result = r;
      o.onThisThread = std::this_thread::get_id() == caller;
    });
    // Checked before the first Update, so an answer given inside Send is caught even when it is
    // the right one.
    EXPECT_FALSE(o.result) << "Send never calls back";
    const auto start = Clock::now();
    while (!o.result && Clock::now() - start < limit) {
      const auto before = Clock::now();
      mail.Update();
      // Only the Update itself is timed; the sleep lies outside, so the figure shows a single call
      // that blocked, not the length of the whole exchange.
      o.longestUpdate = std::max(o.longestUpdate, Clock::now() - before);
      std::this_thread::sleep_for(1ms);
    }
    o.total = Clock::now() - start;
    return o;
  }
  // Starts `server` with `certificate`, sends `message` through it with this login, and waits.
  Outcome SendVia(SmtpTestServer& server, MailMessage message, const std::string& certificate = "server",
                  bool plain = false, const std::string& password = kPassword) {
    if (!StartServer(server, certificate, plain)) {
      ADD_FAILURE() << "the mail server did not start";
      return {};
    }
    SmtpSettings settings = Settings(server.Port());
    // The server was started with kPassword, so passing another one here makes the login wrong on
    // the client's side only.
    settings.password = password;
    SmtpMailService mail(settings);
    Outcome o = SendAndWait(mail, std::move(message));
    // Read after the answer but while the service still lives; a mail that was answered must no
    // longer count as pending.
    o.pendingAfter = mail.PendingCount();
    return o;
  }
  static std::string Header(const std::string& content, const std::string& name) {  // first such header's value
    // Searching backwards from the blank line that ends the headers keeps text in the body from
    // being taken for a header.
    const size_t at = content.rfind("\n" + name + ": ", content.find("\r\n\r\n"));
    // A header on the very first line has no line break before it, so the search above misses it
    // and it is tested as a prefix.
    if (content.rfind(name + ": ", 0) != 0 && at == std::string::npos) return "<none>";
    // Skips to the value. For "Subject" that is 7 + 2 = 9 characters at the start of the mail, or
    // 7 + 3 = 10 from the line break found before it.
    const size_t from = content.rfind(name + ": ", 0) == 0 ? name.size() + 2 : at + name.size() + 3;
    return content.substr(from, content.find("\r\n", from) - from);
  }
  static int HeaderCount(const std::string& content, const std::string& name) {
    // The added break lets the first header match the same pattern as the others, and the cut at
    // the blank line keeps body lines such as "Bcc:" out of the count.
    const std::string head = "\r\n" + content.substr(0, content.find("\r\n\r\n"));
    int n = 0;
    for (size_t at = head.find("\r\n" + name + ":"); at != std::string::npos; at = head.find("\r\n" + name + ":", at + 1)) ++n;
    return n;
  }

  static inline std::string certificates;
  static inline bool certificatesMade = false;
  std::optional<LogCapture> log;
};

TEST_F(SmtpMailTest, AMailIsSentOverStartTlsAndArrivesWhole) {
  SmtpTestServer server;
  // The body mixes all three kinds of line break and has a line holding a single dot, which in
  // SMTP ends the mail unless the client escapes it.
  const Outcome o = SendVia(server, {"Rating: 2 stars from Jo", "line one\nline two\r.\n..\rend"});
  EXPECT_EQ(o.result, std::optional(MailResult::Sent));
  EXPECT_TRUE(o.onThisThread);
  EXPECT_LT(o.longestUpdate, kUpdateLimit) << "an Update waited on the network";
  EXPECT_EQ(o.pendingAfter, 0);

  const auto mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].from, "game@vantrel.test");
  // These are the recipients given to the server in the SMTP dialogue, separate from the To header
  // checked below.
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"support@vantrel.test"});
  const std::string& c = mails[0].content;
  EXPECT_EQ(Header(c, "Subject"), "Rating: 2 stars from Jo");
  EXPECT_EQ(Header(c, "From"), "<game@vantrel.test>");
  EXPECT_EQ(Header(c, "To"), "<support@vantrel.test>");
  // Every break is CR LF, and lines of dots come through as typed.
  EXPECT_EQ(c.substr(c.find("\r\n\r\n") + 4), "line one\r\nline two\r\n.\r\n..\r\nend\r\n");
}

TEST_F(SmtpMailTest, WhatAPlayerTypesCannotAddHeadersOrRecipients) {
  SmtpTestServer server;
  const std::string name = "Jo\r\nBcc: victim@evil.test\r\nX-Injected: yes\n";
  // The 300 letters push the subject past its cap, so one mail tests both the removed line breaks
  // and the cut. The body tries to end the mail early with a lone dot and then to pass a command.
  const Outcome o = SendVia(server, {"Feedback from " + name + std::string(300, 'z'), "hi\r\n.\r\nRCPT TO:<x@evil.test>"});
  ASSERT_EQ(o.result, std::optional(MailResult::Sent));
  const auto mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"support@vantrel.test"}) << "no recipient was added";
  const std::string& c = mails[0].content;
  EXPECT_EQ(HeaderCount(c, "Subject"), 1);
  EXPECT_EQ(HeaderCount(c, "Bcc"), 0);
  EXPECT_EQ(HeaderCount(c, "X-Injected"), 0);
  const std::string subject = Header(c, "Subject");
  EXPECT_EQ(subject.rfind("Feedback from JoBcc: victim@evil.testX-Injected: yes", 0), 0u) << subject;
  // The subject is plain ASCII, so its size in bytes equals the number of characters the cap
  // counts.
  EXPECT_EQ(subject.size(), Smtp::kSubjectMaxChars);
  EXPECT_NE(c.find("hi\r\n.\r\nRCPT TO:<x@evil.test>"), std::string::npos) << "the early end is only text of the body";
}

TEST_F(SmtpMailTest, ACertificateFromAnUntrustedCaIsRefused) {
  SmtpTestServer server;
  // Only the certificate differs from the mail that succeeds, so the failure comes from the trust
  // check against ca.pem.
  EXPECT_EQ(SendVia(server, {"Rating", "body"}, "rogue").result, std::optional(MailResult::Failed));
  EXPECT_TRUE(server.Mails().empty());
  EXPECT_GT(log->Count("MAIL"), 0) << "the failure is logged";
}

TEST_F(SmtpMailTest, AServerWithoutStartTlsGetsNeitherTheLoginNorTheMail) {
  SmtpTestServer server;
  // The last argument starts the server in plain mode. The client must give up there instead of
  // going on unencrypted.
  EXPECT_EQ(SendVia(server, {"Rating", "body"}, "server", true).result, std::optional(MailResult::Failed));
  EXPECT_TRUE(server.Mails().empty());
}

TEST_F(SmtpMailTest, AWrongPasswordFailsAndIsNeverLogged) {
  SmtpTestServer server;
  // The wrong password begins with the right one, so TearDown would notice it in a log too; the
  // loop below looks for the added ending, which also catches a partly logged one.
  const Outcome o = SendVia(server, {"Rating", "body"}, "server", false, std::string(kPassword) + "-but-wrong");
  EXPECT_EQ(o.result, std::optional(MailResult::Failed));
  EXPECT_TRUE(server.Mails().empty());
  for (const LogCapture::Line& line : log->Lines()) EXPECT_EQ(line.message.find("-but-wrong"), std::string::npos);
}

TEST_F(SmtpMailTest, ARefusingPortFailsAtOnce) {
  // Held until the test ends, so no other program can take the port and start answering on it.
  LoopbackSocket refusing(LoopbackSocket::Mode::RefusingPort);
  ASSERT_GT(refusing.Port(), 0);
  SmtpMailService mail(Settings(refusing.Port()));
  const Outcome o = SendAndWait(mail, {"Rating", "body"});
  EXPECT_EQ(o.result, std::optional(MailResult::Failed));
  // Well under the 5 s time-out, so this passes only if the refusal itself ended the attempt.
  EXPECT_LT(o.total, 2s);
}

TEST_F(SmtpMailTest, ASilentServerFailsWithinTheTimeOut) {
  LoopbackSocket silent(LoopbackSocket::Mode::SilentServer);
  ASSERT_GT(silent.Port(), 0);
  SmtpSettings settings = Settings(silent.Port());
  settings.timeoutSeconds = 0.5f;
  SmtpMailService mail(settings);
  const Outcome o = SendAndWait(mail, {"Rating", "body"});
  EXPECT_EQ(o.result, std::optional(MailResult::Failed));
  // A little below the 0.5 s set above, to allow for timer slack, yet long enough to rule out an
  // immediate failure.
  EXPECT_GE(o.total, 400ms) << "it waited for the greeting";
  EXPECT_LT(o.total, 3s) << "and gave up at the time-out";
  EXPECT_LT(o.longestUpdate, kUpdateLimit);
}

TEST_F(SmtpMailTest, WithoutAnAccountNothingIsSent) {
  SmtpMailService mail(SmtpSettings{});
  EXPECT_FALSE(mail.Configured());
  // SendAndWait also checks that this answer, which needs no network, still comes from an Update
  // and not from inside Send.
  EXPECT_EQ(SendAndWait(mail, {"Rating", "body"}).result, std::optional(MailResult::NotConfigured));
}

TEST_F(SmtpMailTest, ACallbackMaySendTheNextMail) {
  SmtpTestServer server;
  // Started directly because SendVia handles one mail and then drops its service, while here both
  // mails must go through the same one.
  ASSERT_TRUE(StartServer(server, "server"));
  SmtpMailService mail(Settings(server.Port()));
  std::optional<MailResult> second;
  mail.Send({"first", "1"}, [&](MailResult r) {
    EXPECT_EQ(r, MailResult::Sent);
    // Sent while the service is still inside the Update that delivers the first answer, so its
    // list of mails changes during that call.
    mail.Send({"second", "2"}, [&](MailResult r2) { second = r2; });
  });
  // Runs until the second answer, with the sleep as the loop's step; the 15 s limit turns a lost
  // mail into a failed test instead of a hang.
  for (auto start = Clock::now(); !second && Clock::now() - start < 15s; std::this_thread::sleep_for(1ms)) mail.Update();
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, MailResult::Sent);
  EXPECT_EQ(server.Mails().size(), 2u);
}
}  // namespace
