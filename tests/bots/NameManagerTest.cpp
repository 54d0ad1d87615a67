// Names with a scripted HTTP client: the player's made-up name, when it is submitted, and how
// the daily fetch treats failures, bad answers and other days.
#include <regex>
#include <set>

#include "NameFixture.h"
#include "common/StringExtension.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/storage/LogCapture.h"

namespace {
// The .invalid top-level domain is reserved and never resolves, so a request that slipped past the
// fake client could reach no real host. The three URLs below must equal what the manager builds
// from these bases, because queued answers and sent requests are matched by the full text.
const std::string kGeo = "http://geo.invalid";
const std::string kServer = "http://names.invalid";
const std::string kCountryUrl = kGeo + "/json/";
const std::string kNamesUrl = kServer + "/api/get_name.php";
const std::string kInsertUrl = kServer + "/api/insert_name.php";

// The client is a member of the derived class, so it is destroyed before the fixture's own
// members. That works because TearDown runs ahead of the destructors and has by then dropped the
// scene and the shared http pointer.
class NameTest : public NameFixture {
public:
  // Repeats are kept, so one comparison checks both which addresses were asked and how many times.
  std::vector<std::string> SentUrls() const {
    std::vector<std::string> urls;
    for (const auto& s : fake.Sent()) urls.push_back(s.request.url);
    return urls;
  }
  FakeHttpClient fake;
};

TEST_F(NameTest, AFreshInstallGetsPlayerAndThreeOrFourDigitsKeptFromThenOn) {
  // The first digit is never zero, so the number lies between 100 and 9999.
  const std::regex form("Player[1-9][0-9]{2,3}");
  std::set<size_t> lengths;
  for (int seed = 0; seed < 40; ++seed) {
    // Each seed needs an empty store; otherwise the name saved by the first pass would come back
    // in the other 39.
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    Random::InitState(uint64_t(seed));
    const std::string name = NameManager::GetPlayerName();
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    lengths.insert(name.size());
    EXPECT_EQ(PlayerPrefs::GetString(NameManager::PLAYER_PREFS_PLAYER_NAME), name);
    // With another seed a second draw would give another number, so an equal name shows that it
    // was read back from the preferences.
    Random::InitState(uint64_t(seed) + 1000);
    EXPECT_EQ(NameManager::GetPlayerName(), name) << "made once";
  }
  // "Player" is 6 letters, and 3 or 4 digits make 9 or 10. Both lengths have to turn up among the
  // 40 seeds.
  EXPECT_EQ(lengths, (std::set<size_t>{9, 10}));
}

TEST_F(NameTest, ANameIsSubmittedOnceAfterItChangesAndOnlyWithACountry) {
  UseService(fake, kGeo, kServer);
  // With the day marked before Create, the manager starts no fetch, so the counts below hold
  // submissions alone.
  MarkFetchedToday();
  // Stored before the manager exists, so that setting "Ada" in the first step really is the same
  // name.
  PlayerPrefs::SetString(NameManager::PLAYER_PREFS_PLAYER_NAME, "Ada");
  NameManager* names = Create();

  struct Step {
    std::string setName;  // empty: no change this time
    std::string country;
    size_t sentAfter;
  };
  // The steps share one manager and build on each other: "Bea" from the second is still waiting
  // when the third supplies the country, and that is what raises the count to 1.
  const Step steps[] = {
      {"Ada", "Norway", 0},    // the same name is no change
      {"Bea", "", 0},          // changed, but no country yet: waits
      {"", "Norway", 1},       // the country is known now: sent
      {"", "Norway", 1},       // and not again
      {"Cy", "Norway", 2},
  };
  for (const Step& s : steps) {
    if (!s.setName.empty()) names->SetPlayerName(s.setName);
    // Written straight into the shared field, in place of the country a fetch would have found.
    NameManager::countryString = s.country;
    names->checkAndSubmitUserName();
    EXPECT_EQ(fake.Sent().size(), s.sentAfter) << s.setName << "/" << s.country;
  }
  const HttpRequest& last = fake.LastSent()->request;
  EXPECT_EQ(last.url, kInsertUrl);
  EXPECT_EQ(last.method, HttpMethod::PostForm);
  EXPECT_EQ(last.fields, (HttpFormFields{{"country", "Norway"}, {"name", "Cy"}}));
  EXPECT_EQ(NameManager::GetPlayerName(), "Cy");

  fake.QueueAnswer(kInsertUrl, 500, "down");  // a failed submission is not retried
  Run(5);
  EXPECT_EQ(fake.Sent().size(), 2u);
}

TEST_F(NameTest, TheCountryIsAskedTwiceThenTheFetchGivesUp) {
  UseService(fake, kGeo, kServer);
  PlayerPrefs::SetString(NameManager::kMoreNameKey, "Old1,Old2");
  const std::string builtIn = NameManager::defaultNameData;
  // One attempt fails with an HTTP status and the other with no response at all; both count as
  // failures.
  fake.QueueAnswer(kCountryUrl, 503, "");
  fake.QueueAnswer(kCountryUrl, HttpResponse::Failed(HttpFailure::Timeout, "slow"));
  Create();
  // Already true before any frame has run, so the request starts while the component is being
  // added.
  EXPECT_TRUE(NameManager::isRequested);
  Run(10);
  // Two entries mean one retry and no third attempt, and the absence of the names address shows
  // that names are not asked for without a country.
  EXPECT_EQ(SentUrls(), (std::vector<std::string>{kCountryUrl, kCountryUrl}));
  EXPECT_EQ(NameManager::defaultNameData, builtIn) << "first start of the day offline: the stored names wait";
  EXPECT_FALSE(PlayerPrefs::HasKey(NameManager::kCountryKey));
}

TEST_F(NameTest, BadAnswersChangeNothing) {
  struct Case {
    std::string country;  // body of the country answer
    std::string names;    // body of the names answer; unused when the country is refused
    // 1 when only the country was asked, 2 when its answer was accepted and the names were asked
    // for as well.
    size_t sent;
    std::string storedCountry;
  };
  // All answers arrive with status 200, so only the body decides. A country is taken from a JSON
  // object with a string under "country"; otherwise "Chile" stays. Once accepted it is stored on
  // its own account: with a useless names answer "Peru" replaces "Chile" while the stored names
  // remain "Kept".
  const Case cases[] = {
      {"<html>", "", 1, "Chile"},
      {"[\"Peru\"]", "", 1, "Chile"},
      {"{\"city\":\"Lima\"}", "", 1, "Chile"},
      {"{\"country\":null}", "", 1, "Chile"},
      {"{\"country\":\"Peru\"}", "{\"a\":1}", 2, "Peru"},
      {"{\"country\":\"Peru\"}", "not json", 2, "Peru"},
      {"{\"country\":\"Peru\"}", "", 2, "Peru"},
      // 80 000 levels in 160 KB: copied or printed, it would overflow the stack.
      {"{\"country\":\"Peru\"}", "[" + std::string(80000, '[') + std::string(80000, ']') + "]", 2, "Peru"},
      {std::string(80000, '[') + std::string(80000, ']'), "", 1, "Chile"},
  };
  for (const Case& c : cases) {
    Fresh();
    // Hides the fixture's client, so each case counts its requests from zero.
    FakeHttpClient fake;
    UseService(fake, kGeo, kServer);
    PlayerPrefs::SetString(NameManager::kCountryKey, "Chile");
    PlayerPrefs::SetString(NameManager::kMoreNameKey, "Kept");
    const std::string builtIn = NameManager::defaultNameData;
    fake.QueueAnswer(kCountryUrl, 200, c.country);
    fake.QueueAnswer(kNamesUrl, 200, c.names);
    Create();
    Run(10);
    EXPECT_EQ(fake.Sent().size(), c.sent) << c.country << " / " << c.names;
    EXPECT_EQ(PlayerPrefs::GetString(NameManager::kCountryKey), c.storedCountry) << c.country;
    EXPECT_EQ(PlayerPrefs::GetString(NameManager::kMoreNameKey), "Kept") << c.names;
    EXPECT_EQ(NameManager::defaultNameData, builtIn);
    // Has to come before the end of the loop body, where the local client dies: the scene and the
    // shared http pointer would otherwise still refer to it in the next pass.
    Reset();
  }
}

TEST_F(NameTest, OnOtherDaysTheStoredNamesJoinTheListOnceARun) {
  UseService(fake, kGeo, kServer);
  // On a day already marked, Create takes the stored names and country and sends nothing.
  MarkFetchedToday();
  PlayerPrefs::SetString(NameManager::kMoreNameKey, "Zed,Quill");
  PlayerPrefs::SetString(NameManager::kCountryKey, "Chile");
  const std::string builtIn = NameManager::defaultNameData;
  NameManager* first = Create();
  EXPECT_TRUE(fake.Sent().empty());
  EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed,Quill");
  EXPECT_EQ(NameManager::countryString, "Chile");

  // A second manager in the scene goes at once, and only it: the other managers share its object.
  Ref<GameObject> shared = managers;
  Create();
  Run(1);
  // The Ref turns false if its object is destroyed, so this catches a duplicate that takes the
  // whole object down instead of just its own component. It must hold before the raw pointer is
  // used below.
  ASSERT_TRUE(shared);
  EXPECT_EQ(NameManager::Instance, first);
  std::vector<NameManager*> all;
  managers->GetComponents(all);
  EXPECT_EQ(all, std::vector<NameManager*>{first});
  EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed,Quill");

  // The game reloads its scene: a new first manager, the same run.
  scene.reset();
  // ResetSharedNames is not called here, so the shared list keeps what the first manager appended,
  // as it does within one run of the game.
  scene = std::make_unique<Scene>();
  managers = scene->CreateObject("GameManagers");
  Create();
  EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed,Quill") << "not appended twice";
}

TEST_F(NameTest, WithoutAddressesNothingIsRequestedAndStoredNamesServe) {
  const std::string builtIn = NameManager::defaultNameData;
  // Each pair leaves out one of the two addresses; lacking either is enough to stop the fetch
  // before its first request.
  for (const auto& [geo, server] : {std::pair{std::string(), kServer}, std::pair{kGeo, std::string()}}) {
    Fresh();
    FakeHttpClient client;
    UseService(client, geo, server);
    PlayerPrefs::SetString(NameManager::kMoreNameKey, "Zed");
    Create();
    Run(3);
    EXPECT_TRUE(client.Sent().empty());
    EXPECT_FALSE(NameManager::isRequested);
    EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed") << "the names of an earlier fetch serve";
    Reset();
  }
  // No client at all.
  Fresh();
  // Set by hand because UseService also installs a client, and http has to stay null here.
  BotSettings::Current().countryServiceAddress = kGeo;
  BuildSettings::Current().webServerAddress = kServer;
  PlayerPrefs::SetString(NameManager::kMoreNameKey, "Zed");
  Create();
  EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed");
  NameManager::countryString = "Chile";
  NameManager::Instance->SetPlayerName("Someone");
  {
    // Opened only now, so that anything logged by Create does not count towards the single line
    // expected.
    LogCapture log;
    NameManager::Instance->checkAndSubmitUserName();  // nowhere to send: a log line, nothing breaks
    Run(2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].message.find("name submission failed"), std::string::npos) << log.Lines()[0].message;
  }
  EXPECT_FALSE(NameManager::Instance->isChangedName) << "the change was handled";
  EXPECT_EQ(NameManager::GetPlayerName(), "Someone");
}

TEST_F(NameTest, RandomNamesComeFromTheList) {
  Create();
  NameManager::defaultNameData = "A,B,C";
  std::set<std::string> seen;
  // The chance of missing a name is negligible: with even odds among three it is about 3 *
  // (2/3)^100, or 7 in 10^18.
  for (int i = 0; i < 100; ++i) seen.insert(NameManager::Instance->GetRandomName());
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}
// A plain TEST, since CleanName is static and works on its argument without a scene, preferences
// or client.
TEST(NameCleaning, WhatAServerSendsIsShownPlain) {
  struct Case {
    // Held as std::string because one row has a NUL byte inside: a plain literal would end there,
    // so that row states its length of 6.
    std::string sent, shown;
  };
  // Removing tags once is not enough. In the fourth row, taking out the inner pair leaves
  // "<color=#ff0000>Joined</color>", a new tag that must go too. The cap counts bytes but keeps
  // characters whole: the last row sends 4 + 7 * 3 = 25 bytes and keeps 22, losing its seventh
  // three-byte character entirely.
  const Case cases[] = {
      {"Bob", "Bob"},
      {"<color=#FF0000>Red</color>", "Red"},
      {"<color=#00000000>Hidden</color>Me", "HiddenMe"},
      {"<col<color=#ffffff></color>or=#ff0000>Joined</color>", "Joined"},  // halves of a tag meet
      {"<b>x</b> <color=#fff>", "bx/b color=#fff"},  // not tags: shown without the brackets
      {"A\nB\tC\rD", "ABCD"},
      {std::string("nul\0in", 6), "nulin"},
      {"del\x7f", "del"},
      {"c1\xc2\x85next", "c1next"},
      {"two,names", "twonames"},
      {"bad\xff\xfe utf8", "bad utf8"},
      {"cut\xe6\x9d", "cut"},
      {"  spaced  ", "spaced"},
      {"\x01\x02", ""},
      {"", ""},
      {std::string(100, 'n'), std::string(NameManager::kMaxNameBytes, 'n')},
      {"Zo\xc3\xab\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1", "Zo\xc3\xab\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1\xe4\xba\xac"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameManager::CleanName(c.sent), c.shown) << c.sent;
}

TEST_F(NameTest, AHugeAnswerIsCleanedAndCapped) {
  UseService(fake, kGeo, kServer);
  const std::string builtIn = NameManager::defaultNameData;
  std::string body = "[";
  for (int i = 0; i < 40000; ++i) {
    if (i) body += ',';
    // Every third name is wrapped in a colour tag and the others end in an escaped line break,
    // which JSON decoding turns into a real one. So entry 0 must be cleaned to "N0" and entry 1 to
    // "N1".
    body += i % 3 == 0 ? "\"<color=#00000000>N" + std::to_string(i) + "</color>\"" : "\"N" + std::to_string(i) + "\\n\"";
  }
  body += ",[[[1]]],{\"a\":1}]";
  fake.QueueAnswer(kCountryUrl, 200, "{\"country\":\"Peru\"}");
  fake.QueueAnswer(kNamesUrl, 200, body);
  Create();
  Run(10);
  const std::string stored = PlayerPrefs::GetString(NameManager::kMoreNameKey);
  const auto names = StringExtension::split(stored, ',');
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(names.size(), NameManager::kMaxFetchedNames);
  EXPECT_EQ(names[0], "N0");
  EXPECT_EQ(names[1], "N1");
  EXPECT_EQ(stored.find_first_of("<>\n"), std::string::npos);
  // The list in use and the stored one must hold the same cleaned and capped names.
  EXPECT_EQ(NameManager::defaultNameData, builtIn + "," + stored);
}

TEST_F(NameTest, StoredNamesFromAnEarlierVersionAreCleanedToo) {
  UseService(fake, kGeo, kServer);
  MarkFetchedToday();
  // The tag goes, the empty entry between the two commas is dropped and the tab is removed, which
  // leaves "Zed,Quill".
  PlayerPrefs::SetString(NameManager::kMoreNameKey, "<color=#ff0000>Zed</color>,,Q\tuill");
  const std::string builtIn = NameManager::defaultNameData;
  Create();
  EXPECT_EQ(NameManager::defaultNameData, builtIn + ",Zed,Quill");
}

// The day is marked only once the names came: a start whose fetch failed tries again.
TEST_F(NameTest, AFailedFetchIsTriedAgainAtTheNextStart) {
  struct Case {
    const char* name;
    int countryStatus, namesStatus;
    std::string namesBody;
    // Whether the first start counts as the day's fetch, so that the second sends nothing.
    bool marked;
  };
  // An empty body is a valid answer, meaning no names for this country, and marks the day; "{}" is
  // a wrong answer and does not.
  const Case cases[] = {
      {"country fails", 503, 200, "[\"A\"]", false},
      {"names fail", 200, 500, "", false},
      {"names not a list", 200, 200, "{}", false},
      {"names came", 200, 200, "[\"A\"]", true},
      {"no names for the country", 200, 200, "", true},
  };
  for (const Case& c : cases) {
    Fresh();
    FakeHttpClient client;
    UseService(client, kGeo, kServer);
    // Two answers, because a failed country request is made a second time. When the first
    // succeeds, the second is left over.
    for (int i = 0; i < 2; ++i) client.QueueAnswer(kCountryUrl, c.countryStatus, "{\"country\":\"Peru\"}");
    client.QueueAnswer(kNamesUrl, c.namesStatus, c.namesBody);
    Create();
    Run(10);
    EXPECT_EQ(DayExtension::isNewDay(NameManager::kNewDayKey, false), !c.marked) << c.name;

    // The next start of the game, the same day.
    scene.reset();
    // Stands for a new process: the shared names start over while the preferences, and with them
    // the day mark, remain.
    NameManager::ResetSharedNames();
    scene = std::make_unique<Scene>();
    managers = scene->CreateObject("GameManagers");
    // The client lives through both starts, so only growth beyond this count belongs to the
    // second. No frame is run after Create, since the first request leaves inside it.
    const size_t sentBefore = client.Sent().size();
    Create();
    EXPECT_EQ(client.Sent().size() > sentBefore, !c.marked) << c.name;
    Reset();
  }
}

TEST_F(NameTest, RandomNamesFollowTheListWhenItChanges) {
  Create();
  NameManager::defaultNameData = "A,B";
  for (int i = 0; i < 20; ++i) EXPECT_NE(NameManager::Instance->GetRandomName(), "C");
  // Changed under the same manager: one that had split the list once and kept the parts would go
  // on giving A or B.
  NameManager::defaultNameData = "C";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(NameManager::Instance->GetRandomName(), "C");
}
}  // namespace
