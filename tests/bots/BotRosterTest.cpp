// The bot roster: which records load (the file's, else the shipped ones), that a damaged
// record costs only itself, that each record serves one bot, and that a short save keeps the
// previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "bots/BotRoster.h"
#include "geometry/MathUtils.h"
#include "platform/core/Random.h"
#include "platform/storage/AppData.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/TempFolder.h"

namespace {
// Each test gets a folder of its own, so a roster file exists only if the test wrote it.
class BotRosterTest : public ::testing::Test {
public:
  void SetUp() override { AppData::SetFolder(folder.Path()); }

  // A failed assertion here ends this helper but not the test that called it.
  void WriteFile(const std::string& text) { ASSERT_TRUE(AppData::WriteText(BotRoster::kFileName, text)); }
  std::optional<std::string> ReadFile() { return AppData::ReadText(BotRoster::kFileName); }

  TempFolder folder;
};

// A record of `points` copies of (1, 1) at (0, 0) with the given radius text length.
ZoneData Blob(float radius, int points) { return {radius, {0, 0}, std::vector<Vec2>(size_t(points), Vec2(1, 1))}; }

// A record a bot may wear: a 4 x 4 square round the origin, told apart by its radius.
ZoneData Square(float radius) { return {radius, {0, 0}, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}}; }

// The radius serves as a record's identity in these tests, so comparing the lists checks both
// which records survived and their order.
std::vector<float> Radii(const std::vector<ZoneData>& records) {
  std::vector<float> radii;
  for (const ZoneData& r : records) radii.push_back(r.radius);
  return radii;
}

// Counts the edges crossed to the right of p; an odd count means inside. For the 4 x 4 square and
// (0, 0), the edge at x = 2 flips the result and the one at x = -2 does not, giving true. The
// first condition also rules out horizontal edges, so the division never has a zero divisor. An
// empty outline gives false.
bool Inside(const std::vector<Vec2>& outline, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The capture starts before both the load and the direct parse, so a shipped record skipped in
// either would show up in the count.
TEST_F(BotRosterTest, WithoutAFileTheShippedRecordsLoad) {
  LogCapture log;
  BotRoster roster;
  ASSERT_FALSE(roster.defaultBotData.empty());
  roster.loadBotdata();
  EXPECT_EQ(roster.lstBotData.size(), BotRoster::ParseBotData(roster.defaultBotData).size());
  EXPECT_GE(roster.lstBotData.size(), 10u);
  EXPECT_EQ(log.Count("BOTS"), 0) << "every shipped record reads";
}

TEST_F(BotRosterTest, TheShippedRecordsArePlausibleTerritories) {
  BotRoster roster;
  roster.loadBotdata();
  for (size_t r = 0; r < roster.lstBotData.size(); ++r) {
    const ZoneData& z = roster.lstBotData[r];
    const std::vector<Vec2>& o = z.lstZonePoint;
    ASSERT_GE(o.size(), 20u) << "record " << r;
    EXPECT_TRUE(Inside(o, z.zoneOffset)) << "record " << r << ": the participant starts inside";
    // The factor sits just under pi, so the bound is a hair below the starting circle: for radius
    // 3 the outline must enclose more than 28.26.
    EXPECT_GT(MathUtils::GetPolygonSurface(o), 3.14f * z.radius * z.radius) << "record " << r << " grew from its circle";
    for (const Vec2& p : o) EXPECT_LT(glm::length(p), 95.0f) << "record " << r << " leaves a round arena";
    // Compares every pair of edges that share no corner. Starting j at i + 2 skips the next edge,
    // and it also keeps o[i + 1] in range, because the inner loop has no pass for the last two
    // values of i.
    for (size_t i = 0; i < o.size(); ++i)
      for (size_t j = i + 2; j < o.size(); ++j) {
        if (i == 0 && j == o.size() - 1) continue;  // neighbours across the closing edge
        EXPECT_FALSE(MathUtils::SegmentIntersects(o[i], o[i + 1], o[j], o[(j + 1) % o.size()]))
            << "record " << r << " crosses itself at edges " << i << " and " << j;
      }
  }
}

// Exactly the two written radii are expected, so shipped records must not be mixed in with the
// file's.
TEST_F(BotRosterTest, TheFileWinsOverTheShippedRecords) {
  WriteFile(BotRoster::FormatBotData({Square(3), Square(4)}));
  BotRoster roster;
  roster.loadBotdata();
  EXPECT_EQ(Radii(roster.lstBotData), (std::vector<float>{3, 4}));
}

TEST_F(BotRosterTest, DamagedRecordsAreSkippedOneByOne) {
  // Splitting at the dollars gives six pieces: three squares, a record cut short, one of
  // unreadable bytes, and the empty piece between the two adjacent dollars. The last three account
  // for the three log lines, so an empty piece counts as damaged too.
  WriteFile(Square(3).ToText() + "$3;1,2$" + Square(4).ToText() + "$\xff\xfe;;$$" + Square(5).ToText());
  LogCapture log;
  BotRoster roster;
  roster.loadBotdata();
  EXPECT_EQ(Radii(roster.lstBotData), (std::vector<float>{3, 4, 5}));
  EXPECT_EQ(log.Count("BOTS"), 3);
}

// The fallback depends on how many records could be read, not on whether the file exists: here it
// exists each time and yields none.
TEST_F(BotRosterTest, AFileWithNothingReadableFallsBackToTheShippedRecords) {
  const BotRoster shipped;
  const size_t shippedCount = BotRoster::ParseBotData(shipped.defaultBotData).size();
  for (const std::string text : {"", "\n", "not a record", "$$$"}) {
    WriteFile(text);
    LogCapture log;
    BotRoster roster;
    roster.loadBotdata();
    EXPECT_EQ(roster.lstBotData.size(), shippedCount) << '"' << text << '"';
  }
}

TEST_F(BotRosterTest, EachRecordServesOneBotThenCirclesAgain) {
  WriteFile(BotRoster::FormatBotData({Square(3), Square(4), Square(5)}));
  BotRoster roster;
  roster.loadBotdata();
  for (int seed = 0; seed < 20; ++seed) {
    Random::InitState(uint64_t(seed));
    // Drawing uses records up, so each seed needs a fresh load. After it, three draws must give
    // three different radii; a repeat would leave the set one short.
    roster.loadBotdata();
    std::set<float> served;
    for (int i = 0; i < 3; ++i) {
      const auto r = roster.getRandomBotData();
      ASSERT_TRUE(r);
      served.insert(r->radius);
    }
    EXPECT_EQ(served, (std::set<float>{3, 4, 5}));
    EXPECT_FALSE(roster.getRandomBotData()) << "the fourth bot gets a circle";
  }
}

// The limit concerns length alone. The blobs have no area and could not be worn, yet one of 101
// characters is still written.
TEST_F(BotRosterTest, ATextOfAHundredCharactersOrLessKeepsThePreviousFile) {
  WriteFile("previous");
  // "3;0,0;" and n points "1,1" joined by "#": 4n + 5 characters; a longer radius text adds.
  struct Case {
    float radius;
    int points;
    size_t length;
    bool written;
  };
  // With 23 points the text has 4 * 23 + 5 = 97 characters. Radius 3.25 adds three, for 100, which
  // is still refused; 3.255 adds four, for 101, which is written. A 24th point also reaches 101,
  // so the cases meet the limit from both sides.
  const Case cases[] = {{3, 23, 97, false}, {3.25f, 23, 100, false}, {3.255f, 23, 101, true}, {3, 24, 101, true}};
  for (const Case& c : cases) {
    const std::string text = BotRoster::FormatBotData({Blob(c.radius, c.points)});
    ASSERT_EQ(text.size(), c.length) << text;
    EXPECT_EQ(BotRoster::WriteBotData(text), c.written) << c.length;
    EXPECT_EQ(ReadFile(), c.written ? text : "previous") << c.length;
    // Restores the old content, since a case that was written has replaced it and the next one
    // compares against it.
    WriteFile("previous");
  }
  EXPECT_EQ(BotRoster::FormatBotData({}), "");
}

TEST_F(BotRosterTest, RecordsJoinWithDollarsAndReadBackInOrder) {
  // The middle record has a fractional radius, a negative offset and only three points. Its
  // fractions are exact in binary, so the values can be compared without a tolerance.
  const std::vector<ZoneData> written{Square(3), {7.5f, {-1.25f, 2}, {{0, 0}, {4, 0}, {2, 3}}}, Square(4)};
  const std::string text = BotRoster::FormatBotData(written);
  // Dollars only separate records, so three records need two and there is none at the end.
  EXPECT_EQ(std::count(text.begin(), text.end(), '$'), 2);
  const std::vector<ZoneData> read = BotRoster::ParseBotData(text);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].zoneOffset, Vec2(-1.25f, 2));
  EXPECT_EQ(read[1].lstZonePoint, written[1].lstZonePoint);
  EXPECT_EQ(Radii(read), Radii(written));
}
// Each shape no bot may wear costs only itself: the records around it still load.
TEST_F(BotRosterTest, RefusedShapesCostOnlyThemselves) {
  // The points are spread evenly on a circle of radius 20, so they are distinct and enclose a
  // large area; the count is the only thing wrong with this record.
  std::vector<Vec2> ring;  // one more point than a record may hold
  for (size_t i = 0; i <= ZoneData::kMaxPoints; ++i) {
    const float a = 6.2831853f * float(i) / float(ZoneData::kMaxPoints + 1);
    ring.push_back({20 * std::cos(a), 20 * std::sin(a)});
  }
  struct Case {
    const char* name;
    ZoneData record;
  };
  // Each record breaks one rule and is otherwise ordinary, so a refusal points to that rule. The
  // five points of the fourth case are only two different ones, the next four lie on one line, and
  // the tiny triangle covers 0.1 * 0.1 / 2 = 0.005.
  const Case refused[] = {
      {"point far out", {3, {0, 0}, {{-2, -2}, {2, -2}, {2000, 2}}}},
      {"offset far out", {3, {0, -1500}, {{-2, -2}, {2, -2}, {2, 2}}}},
      {"radius zero", {0, {0, 0}, {{-2, -2}, {2, -2}, {2, 2}}}},
      {"radius negative", {-3, {0, 0}, {{-2, -2}, {2, -2}, {2, 2}}}},
      {"two distinct points", {3, {0, 0}, {{1, 1}, {1, 1}, {4, 1}, {4, 1}, {1, 1}}}},
      {"no area", {3, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}}},
      {"tiny area", {3, {0, 0}, {{0, 0}, {0.1f, 0}, {0, 0.1f}}}},
      {"too many points", {3, {0, 0}, ring}},
  };
  for (const Case& c : refused) {
    // The refused record stands between two good ones, which shows that reading goes on after it
    // as well as before it.
    WriteFile(Square(3).ToText() + "$" + c.record.ToText() + "$" + Square(4).ToText());
    LogCapture log;
    BotRoster roster;
    roster.loadBotdata();
    EXPECT_EQ(Radii(roster.lstBotData), (std::vector<float>{3, 4})) << c.name;
    EXPECT_EQ(log.Count("BOTS"), 1) << c.name;
  }
  // Dropping one point leaves the same ring with a slightly longer closing edge, so the pair of
  // checks pins the cap as inclusive.
  ring.pop_back();  // exactly the cap is fine
  WriteFile(ZoneData(3, {0, 0}, ring).ToText());
  BotRoster roster;
  roster.loadBotdata();
  ASSERT_EQ(roster.lstBotData.size(), 1u);
  EXPECT_EQ(roster.lstBotData[0].lstZonePoint.size(), ZoneData::kMaxPoints);
}

TEST_F(BotRosterTest, RepeatedPointsAreDroppedFromALoadedRecord) {
  // Seven points shrink to four: the doubled first and fourth corners lose their copies, and the
  // last point goes because it repeats the first across the closing edge.
  WriteFile(ZoneData(3, {0, 0}, {{-2, -2}, {-2, -2}, {2, -2}, {2, 2}, {2, 2}, {-2, 2}, {-2, -2}}).ToText());
  BotRoster roster;
  roster.loadBotdata();
  ASSERT_EQ(roster.lstBotData.size(), 1u);
  EXPECT_EQ(roster.lstBotData[0].lstZonePoint, Square(3).lstZonePoint);
}

TEST_F(BotRosterTest, ALargeDamagedFileCostsABoundedLog) {
  std::string text = Square(3).ToText();
  // The padding runs from 0 to 49 characters, so the damaged records differ in length.
  for (int i = 0; i < 20000; ++i) text += "$3;1,2;" + std::string(size_t(i % 50), 'x');
  WriteFile(text);
  LogCapture log;
  BotRoster roster;
  roster.loadBotdata();
  EXPECT_EQ(Radii(roster.lstBotData), std::vector<float>{3});
  // A fixed number of skips is logged one by one and a single line sums up the rest. With 20000
  // damaged records, 19995 more means that five were logged singly, so six lines are expected.
  ASSERT_EQ(log.Count("BOTS"), int(BotRoster::kLoggedSkips) + 1);
  EXPECT_NE(log.Lines().back().message.find("19995 more"), std::string::npos) << log.Lines().back().message;
  // The total text is bounded as well as the line count, so the log must not grow with the size of
  // the damage.
  size_t logged = 0;
  for (const auto& line : log.Lines()) logged += line.message.size();
  EXPECT_LT(logged, 1000u);
}

TEST_F(BotRosterTest, AByteOrderMarkIsSkipped) {
  // The file is written and read as raw bytes and goes straight to the parser, so ParseBotData has
  // to cope with the mark itself; otherwise it would spoil the first record's radius.
  WriteBytes(folder / BotRoster::kFileName, "\xEF\xBB\xBF" + Square(3).ToText());
  EXPECT_EQ(Radii(BotRoster::ParseBotData(ReadBytes(folder / BotRoster::kFileName))), std::vector<float>{3});
}
}  // namespace
