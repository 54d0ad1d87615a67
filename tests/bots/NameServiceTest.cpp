// The daily name fetch and the name submission over real HTTP, against a loopback server
// standing in for the country service and the game's web server.
#include <chrono>
#include <mutex>
#include <thread>

#include "NameFixture.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/LoopbackServer.h"

namespace {
// What the server saw, guarded: it runs on the server's thread.
struct Seen {
  std::mutex lock;
  int countryHits = 0;
  std::vector<std::string> nameQueries;                      // country field of each get_name
  std::vector<std::pair<std::string, std::string>> inserts;  // country, name
};

class NameServiceTest : public NameFixture {
public:
  // Frames until `done` holds or 10 s of wall time pass.
  bool RunUntil(const std::function<bool()>& done) {
    // Taken from the steady clock, so an adjustment of the system time can neither cut the wait
    // short nor stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // A frame runs before the first check, so even a condition that already holds costs one. The
      // short sleep below leaves time to the server's thread.
      Run(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Idle is judged after a whole frame. The names request must therefore start in the same frame
  // that handles the country's answer; if it started later, the count would touch zero in between
  // and end the wait too early.
  bool RunUntilIdle() {
    return RunUntil([this] { return client.PendingCount() == 0; });
  }

  void Serve(const std::function<void(httplib::Server&)>& routes) { server = std::make_unique<LoopbackServer>(routes); }

  // Declared in this order so the client goes first: it closes its kept-alive connections,
  // which the server would otherwise wait out when it stops.
  Seen seen;
  // Destroyed before `seen`, which is declared above it: the handlers write to `seen` by reference
  // from the server's thread, so it has to outlive them.
  std::unique_ptr<LoopbackServer> server;
  CurlHttpClient client;
};

TEST_F(NameServiceTest, TheDailyFetchAddsTheServersNamesAndTheNameIsSubmitted) {
  Serve([&](httplib::Server& s) {
    s.Get("/json/", [&](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(seen.lock);
      ++seen.countryHits;
      res.set_content(R"({"status":"success","country":"Norway","city":"Oslo"})", "application/json");
    });
    s.Post("/api/get_name.php", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(seen.lock);
      seen.nameQueries.push_back(req.get_param_value("country"));
      // The 7 is a number, not a string, and is expected among the names as "7".
      res.set_content(R"(["Zed","Quill",7])", "application/json");
    });
    s.Post("/api/insert_name.php", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(seen.lock);
      seen.inserts.emplace_back(req.get_param_value("country"), req.get_param_value("name"));
      res.set_content("ok", "text/plain");
    });
  });
  // One base is given without a closing slash and the other with one; both must lead to the paths
  // served above.
  UseService(client, server->Url(""), server->Url("/"));
  const std::string builtIn = NameManager::defaultNameData;

  NameManager* names = Create();
  // Checked first because with no request under way the wait below would succeed at once and prove
  // nothing.
  ASSERT_TRUE(NameManager::isRequested);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(NameManager::countryString, "Norway");
  EXPECT_EQ(PlayerPrefs::GetString(NameManager::kCountryKey), "Norway");
  EXPECT_EQ(PlayerPrefs::GetString(NameManager::kMoreNameKey), "Zed,Quill,7");
  EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed,Quill,7");
  EXPECT_EQ(PlayerPrefs::GetString(NameManager::kNewDayKey), DayExtension::getDayString());
  {
    // The block gives the lock back before the submission. Held any longer, it would block the
    // insert handler, and the next wait would run into its time limit.
    std::lock_guard<std::mutex> hold(seen.lock);
    EXPECT_EQ(seen.countryHits, 1);
    EXPECT_EQ(seen.nameQueries, std::vector<std::string>{"Norway"});
  }

  names->SetPlayerName("Ada & Bo");  // form encoding carries the "&" through
  names->checkAndSubmitUserName();
  ASSERT_TRUE(RunUntilIdle());
  std::lock_guard<std::mutex> hold(seen.lock);
  EXPECT_EQ(seen.inserts, (std::vector<std::pair<std::string, std::string>>{{"Norway", "Ada & Bo"}}));
}

TEST_F(NameServiceTest, ACountryServiceInTroubleIsAskedTwiceAndNamesStayAsTheyWere) {
  Serve([&](httplib::Server& s) {
    s.Get("/json/", [&](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(seen.lock);
      ++seen.countryHits;
      res.status = 503;
    });
    s.Post("/api/get_name.php", [&](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(seen.lock);
      // This route would answer properly, so an empty record means the names were not asked for,
      // rather than that asking failed.
      seen.nameQueries.push_back("asked");
      res.set_content(R"(["Zed"])", "application/json");
    });
  });
  UseService(client, server->Url(""), server->Url(""));
  PlayerPrefs::SetString(NameManager::kMoreNameKey, "Old1,Old2");
  const std::string builtIn = NameManager::defaultNameData;
  Create();
  ASSERT_TRUE(RunUntilIdle());
  std::lock_guard<std::mutex> hold(seen.lock);
  EXPECT_EQ(seen.countryHits, 2);
  EXPECT_TRUE(seen.nameQueries.empty());
  EXPECT_EQ(NameManager::defaultNameData, builtIn) << "first start of the day offline: no stored names this run";
  EXPECT_EQ(PlayerPrefs::GetString(NameManager::kMoreNameKey), "Old1,Old2");
}

TEST_F(NameServiceTest, WithTheServerDownEverythingFailsQuietly) {
  std::string downUrl;
  {  // a port that was just listening and is closed now
    // The server stops at the end of the block, and its address is kept as a string, so later
    // connections find nobody listening.
    LoopbackServer gone([](httplib::Server&) {});
    downUrl = gone.Url("");
  }
  UseService(client, downUrl, downUrl);
  PlayerPrefs::SetString(NameManager::kCountryKey, "Chile");
  const std::string builtIn = NameManager::defaultNameData;
  NameManager* names = Create();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(NameManager::defaultNameData, builtIn);
  // The stored country still serves when the service cannot be reached, and the submission below
  // depends on it.
  EXPECT_EQ(NameManager::countryString, "Chile");
  EXPECT_FALSE(PlayerPrefs::HasKey(NameManager::kMoreNameKey));

  names->SetPlayerName("Someone");
  names->checkAndSubmitUserName();
  // The request is really under way at this point; its failure shows only in the frames that
  // follow.
  EXPECT_EQ(client.PendingCount(), 1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(names->isChangedName) << "not retried: only the next change is sent";
}
}  // namespace
