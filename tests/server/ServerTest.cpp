// vantrel-server over loopback: each route's answers, the settings document following its
// file, names stored once and limited per address, batches stored once, and every kind of bad
// request refused with a 4xx that stores nothing.
#include <string>

#include "platform/core/Json.h"
#include "server/ServerStore.h"
#include "ServerFixture.h"

namespace {
// Builds the text of an /events body whose events are numbered upward from firstSeq:
// Batch(install, 2, 3) carries 2, 3 and 4. Each event is otherwise valid, so a refusal has to come
// from how the body is sent or from its size.
std::string Batch(const std::string& install, int firstSeq, int count) {
  // Starting from an explicit array makes a count of 0 come out as [] where an untouched Json
  // value would be written as null.
  Json events = Json::array();
  for (int i = 0; i < count; ++i) events.push_back({{"seq", firstSeq + i}, {"name", "Play_Game_1"}, {"at", 1000 + i}});
  return WriteJson(Json{{"install", install}, {"events", events}});
}

// Adds only the wait for the settings file; the server, its store and its clock come from the
// fixture.
class ServerTest : public ServerFixture {
public:
  // The settings document once the server looked at its file again.
  std::string DocumentAfterALook() {
    // This waits in real time, 50 ms longer than the recheck interval, so that a look taken before
    // the edit has run out when the request arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(ConfigDocument::kRecheckMs + 50));
    return Get("/VantrelConfig.txt").body;
  }
};

TEST_F(ServerTest, TheSettingsDocumentFollowsItsFileAndABrokenEditKeepsTheLastGoodOne) {
  HttpResponse got = Get("/VantrelConfig.txt");
  ASSERT_TRUE(got.Succeeded()) << got.error;
  EXPECT_EQ(got.body, kConfig);

  // The text differs from kConfig, so equal bodies further down show which version the server
  // holds.
  const std::string edited = R"({"ads_config":{"GetMoreLife":120},"interstitial_ads":0})";
  WriteConfig(edited);
  EXPECT_EQ(DocumentAfterALook(), edited);

  // The text stops inside an object and cannot be parsed. The answer has to stay the last accepted
  // edit, not fall back to the document the server started with.
  WriteConfig(R"({"ads_config":{"GetMoreLife":)");  // half-way through a save
  EXPECT_EQ(DocumentAfterALook(), edited);
  EXPECT_TRUE(Get("/VantrelConfig.txt").Succeeded());

  std::filesystem::remove(configPath);
  EXPECT_EQ(DocumentAfterALook(), edited) << "a file gone for a moment changes nothing";
  // A good file after a broken and a missing one shows that neither failure stopped the server
  // from looking again.
  WriteConfig(kConfig);
  EXPECT_EQ(DocumentAfterALook(), kConfig);
  EXPECT_EQ(Get("/health").status, 200);
}

TEST_F(ServerTest, WithoutAGoodDocumentTheSettingsAre503) {
  // The server stops before the file is spoiled, so the new one starts with no earlier good
  // document to fall back on. A server left running would go on answering with kConfig.
  StopServer();
  WriteConfig("not json");
  StartServer(0);
  EXPECT_EQ(Get("/VantrelConfig.txt").status, 503);
  const auto health = ParseJson(Get("/health").body);
  ASSERT_TRUE(health);
  // The health route still answers with JSON and reports the lack of a document in its config
  // field.
  EXPECT_EQ((*health)["config"], false);
  // A good file written later is taken up without another restart.
  WriteConfig(kConfig);
  EXPECT_EQ(DocumentAfterALook(), kConfig);
}

TEST_F(ServerTest, NamesAreStoredOncePerCountryAndAnsweredAsAList) {
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", "Zed"}}).body, "ok");
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", " Zed "}}).body, "ok");
  // The two escapes are the UTF-8 bytes of ø. A hex escape runs on through every hex digit, so it
  // ends here only because r is not one; a letter from a to f would need a split literal.
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", "Bj\xC3\xB8rn"}}).status, 200);
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Chile"}, {"name", "Zed"}}).status, 200);
  // Four posts leave three names: " Zed " becomes the stored "Zed" once its spaces are dropped and
  // is still answered with ok, while the Zed of Chile counts separately. Four posts also stay
  // under the burst of five.
  EXPECT_EQ(server->Store()->NameCount(), 3);

  const HttpResponse norway = PostForm("/api/get_name.php", {{"country", "Norway"}});
  EXPECT_EQ(ParseJson(norway.body).value(), Json::parse("[\"Bj\xC3\xB8rn\",\"Zed\"]")) << "newest first";
  EXPECT_EQ(ParseJson(Get("/api/get_name.php?country=Chile").body).value(), Json::parse(R"(["Zed"])"));
  // A country without names is answered with an empty list, not an error.
  EXPECT_EQ(Get("/api/get_name.php?country=Peru").body, "[]");
}

TEST_F(ServerTest, NameSubmissionsAreLimitedPerAddress) {
  int accepted = 0;
  // The test does not move the server's clock during the loop, so no allowance returns and exactly
  // the burst of five gets through out of eight.
  for (int i = 0; i < 8; ++i)
    accepted += PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", "P" + std::to_string(i)}}).status == 200;
  EXPECT_EQ(accepted, 5) << "the burst";
  const HttpResponse refused = PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", "Late"}});
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(server->Store()->NameCount(), 5);
  // Ten seconds at six a minute give back exactly one submission, so the name refused just before
  // is now taken and the count goes from 5 to 6. Moving the fixture's clock avoids a real wait.
  serverClockMs += 10000;  // six a minute come back
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", "Late"}}).status, 200);
  EXPECT_EQ(server->Store()->NameCount(), 6);
}

TEST_F(ServerTest, ABatchIsStoredOnceEvenWhenSentAgain) {
  HttpResponse got = PostJson("/events", Batch("abcdef0123", 1, 3));
  ASSERT_TRUE(got.Succeeded()) << got.error << " " << got.body;
  EXPECT_EQ(ParseJson(got.body).value()["stored"], 3);
  got = PostJson("/events", Batch("abcdef0123", 2, 3));  // 2 and 3 again, 4 new
  EXPECT_EQ(ParseJson(got.body).value()["stored"], 1);
  EXPECT_EQ(PostJson("/events", Batch("fedcba9876", 1, 1)).status, 200) << "numbers are per installation";
  // The first batch stored 1 to 3, the second added only 4, and the other installation added its
  // own 1: 3 + 1 + 1 = 5.
  EXPECT_EQ(server->Store()->EventCount(), 5);
  EXPECT_EQ(PostJson("/events", Batch("abcdef0123", 9, 0)).status, 200) << "the empty probe batch";
}

// One row of the table below. The sender returns a bare status so that rows using the client
// helpers and rows sending hand-written bytes can be checked alike.
struct BadRequest {
  const char* name;
  int status;
  std::function<int(ServerFixture&)> send;  // the answer's status
};

// Assembles a request by hand, for paths, methods and content types that the rows want sent
// exactly as written. Each extra header must bring its own line end, because the blank line that
// closes the headers follows directly. Content-Length appears only with a body.
std::string Raw(const std::string& requestLine, const std::string& headers = "", const std::string& body = "") {
  return requestLine + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
         (body.empty() ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n" + body;
}
int Form(ServerFixture& f, HttpFormFields fields) { return f.PostForm("/api/insert_name.php", std::move(fields)).status; }

// Each row should break one rule and be right otherwise, so that its status points to that rule.
// The long name has 17 letters, and the 2000 events make a body of more than 80 KB.
const BadRequest kBadRequests[] = {
    {"unknown path", 404, [](ServerFixture& f) { return f.Get("/admin").status; }},
    {"file next to the document", 404, [](ServerFixture& f) { return f.Get("/VantrelConfig.txt.new").status; }},
    {"climbing out", 400, [](ServerFixture& f) { return f.RawRequest(Raw("GET /../data/vantrel-server.sqlite HTTP/1.1")); }},
    {"climbing out encoded", 400, [](ServerFixture& f) { return f.RawRequest(Raw("GET /%2e%2e/%2E%2E/etc/passwd HTTP/1.1")); }},
    {"climbing inside a route", 400, [](ServerFixture& f) { return f.RawRequest(Raw("GET /api/../VantrelConfig.txt HTTP/1.1")); }},
    {"backslash", 400, [](ServerFixture& f) { return f.RawRequest(Raw("GET /..%5cVantrelConfig.txt HTTP/1.1")); }},
    {"garbage request line", 400, [](ServerFixture& f) { return f.RawRequest("garbage\r\n\r\n"); }},
    {"events read", 405, [](ServerFixture& f) { return f.Get("/events").status; }},
    {"document posted to", 405, [](ServerFixture& f) { return f.PostForm("/VantrelConfig.txt", {{"a", "b"}}).status; }},
    {"names inserted by GET", 405, [](ServerFixture& f) { return f.Get("/api/insert_name.php?country=N&name=Zed").status; }},
    {"events deleted", 405, [](ServerFixture& f) { return f.RawRequest(Raw("DELETE /events HTTP/1.1")); }},
    {"events as a form", 415, [](ServerFixture& f) { return f.PostForm("/events", {{"install", "abcdef0123"}}).status; }},
    {"events as text", 415,
     [](ServerFixture& f) {
       // The batch itself is valid, which leaves the content type as the only ground for refusal.
       return f.RawRequest(Raw("POST /events HTTP/1.1", "Content-Type: text/plain\r\n", Batch("abcdef0123", 1, 1)));
     }},
    {"events not JSON", 400, [](ServerFixture& f) { return f.PostJson("/events", "{\"install\":").status; }},
    {"events with a bad one among good ones", 400,
     [](ServerFixture& f) {
       // The first event is good and the second has a space in its name. Together with the final
       // event count of 0 this shows that a batch is stored whole or not at all.
       return f.PostJson("/events", R"({"install":"abcdef0123","events":[{"seq":1,"name":"A","at":0},
                                       {"seq":2,"name":"B C","at":0}]})").status;
     }},
    {"events over the body cap", 413,
     [](ServerFixture& f) { return f.PostJson("/events", Batch("abcdef0123", 1, 2000)).status; }},
    {"events over the cap announced", 413,
     [](ServerFixture& f) {
       // Written out in full because Raw would state the true length. Only one byte of the
       // announced 100000000 is sent, so the 413 has to come from the header and not from reading
       // the body.
       return f.RawRequest("POST /events HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                           "Content-Length: 100000000\r\n\r\n{");
     }},
    {"name too long", 400, [](ServerFixture& f) { return Form(f, {{"country", "Norway"}, {"name", "ABCDEFGHIJKLMNOPQ"}}); }},
    {"name with a comma", 400, [](ServerFixture& f) { return Form(f, {{"country", "Norway"}, {"name", "Zed,Quill"}}); }},
    {"name not UTF-8", 400, [](ServerFixture& f) { return Form(f, {{"country", "Norway"}, {"name", "Z\xFF"}}); }},
    {"name with a newline", 400, [](ServerFixture& f) { return Form(f, {{"country", "Norway"}, {"name", "Zed\n"}}); }},
    {"name empty", 400, [](ServerFixture& f) { return Form(f, {{"country", "Norway"}, {"name", "  "}}); }},
    {"name given twice", 400,
     [](ServerFixture& f) { return Form(f, {{"country", "Norway"}, {"name", "Zed"}, {"name", "Quill"}}); }},
    {"name without a country", 400, [](ServerFixture& f) { return Form(f, {{"name", "Zed"}}); }},
    {"names without a country", 400, [](ServerFixture& f) { return f.PostForm("/api/get_name.php", {}).status; }},
};

TEST_F(ServerTest, EveryBadRequestIsRefusedAndStoresNothing) {
  for (const BadRequest& bad : kBadRequests) {
    // Seven rows post to the insert route, more than the burst of five. A minute for each row
    // gives back six submissions, enough to refill it.
    serverClockMs += 60000;  // the name limit is not what refuses these
    EXPECT_EQ(bad.send(*this), bad.status) << bad.name;
    // Asking after each row ties a server that stopped answering to the request that caused it.
    EXPECT_EQ(Get("/health").status, 200) << "still serving after: " << bad.name;
  }
  // All rows share one server and one store, so a single count at the end covers them all.
  EXPECT_EQ(server->Store()->NameCount(), 0);
  EXPECT_EQ(server->Store()->EventCount(), 0);
}

TEST_F(ServerTest, SqlInTheTextIsStoredAsText) {
  // Pasted into a statement, the quote would end the literal and the rest would be read as SQL.
  const std::string name = "x'); DROP--";  // a legal name: quotes and dashes are letters here
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", name}}).status, 200);
  EXPECT_EQ(PostForm("/api/insert_name.php", {{"country", "Norway"}, {"name", "Zed"}}).status, 200);
  EXPECT_EQ(server->Store()->NameCount(), 2) << "the table is still there";
  // The list is newest first, so Zed is at 0 and the earlier name at 1, where it must come back
  // unchanged.
  EXPECT_EQ(ParseJson(Get("/api/get_name.php?country=Norway").body).value()[1], name);
}
}  // namespace
