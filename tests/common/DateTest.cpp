// Date numbers, day names and the once-a-day test, in several time zones. POSIX zone rules
// (no zone database needed) apply the same daylight-saving rule to every year, 1970 included,
// so a summer date sits at another offset than the epoch: the case where converting with the
// epoch's offset instead of the date's would shift a stored midnight by an hour.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/DayExtension.h"
#include "common/GameExtension.h"
#include "common/WallClock.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
class ZoneTest : public ::testing::Test {
protected:
  void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's C library takes its time zone from the page, never from TZ";
#endif
    if (const char* tz = getenv("TZ")) _saved = tz;
  }
  void TearDown() override {
    if (_saved) setenv("TZ", _saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    WallClock::Release();
  }

private:
  std::optional<std::string> _saved;
};

// The UTC moment, by the C library's own UTC conversion, as an independent oracle.
int64_t UtcMilliseconds(int year, int month, int day, int hour, int minute) {
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  return int64_t(timegm(&utc)) * 1000;
}

struct ZoneCase {
  const char* name;
  const char* zone;
  LocalDateTime local;
  int64_t utcMilliseconds;  // the moment that local time names in that zone
};

class DateNumberTest : public ZoneTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DateNumberTest, LocalTimeIsStoredAsItsMomentAndReadsBackUnchanged) {
  const ZoneCase& c = GetParam();
  SetZone(c.zone);
  const int64_t number = GameExtension::convertDateTimeToLong(c.local);
  EXPECT_EQ(number, c.utcMilliseconds);
  EXPECT_EQ(GameExtension::convertLongToDateTime(number), c.local);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DateNumberTest,
    ::testing::Values(
        ZoneCase{"UtcWinter", "UTC0", {2024, 12, 18, 0, 0, 0, 0}, UtcMilliseconds(2024, 12, 18, 0, 0)},
        ZoneCase{"UtcEpoch", "UTC0", {1970, 1, 1, 0, 0, 0, 0}, 0},
        ZoneCase{"UtcBeforeEpoch", "UTC0", {1969, 12, 31, 23, 59, 59, 999}, -1},
        // Summer midnight, one hour off the epoch's winter offset.
        ZoneCase{"EasternSummer", "EST5EDT,M3.2.0,M11.1.0", {2024, 7, 15, 0, 0, 0, 0}, UtcMilliseconds(2024, 7, 15, 4, 0)},
        ZoneCase{"EasternWinter", "EST5EDT,M3.2.0,M11.1.0", {2024, 1, 15, 0, 0, 0, 0}, UtcMilliseconds(2024, 1, 15, 5, 0)},
        // Southern summer falls around the new year; half-hour offsets stay exact.
        ZoneCase{"NewZealandSummer", "NZST-12NZDT,M9.5.0,M4.1.0/3", {2025, 1, 1, 0, 0, 0, 0}, UtcMilliseconds(2024, 12, 31, 11, 0)},
        ZoneCase{"IndiaMidnight", "IST-5:30", {2024, 3, 1, 0, 0, 0, 0}, UtcMilliseconds(2024, 2, 29, 18, 30)},
        ZoneCase{"IndiaAfternoon", "IST-5:30", {2024, 3, 1, 13, 45, 30, 250}, UtcMilliseconds(2024, 3, 1, 8, 15) + 30250}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(ZoneTest, EveryLocalMidnightOfAYearRoundTripsAcrossBothClockChanges) {
  SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
  LocalDateTime day{2024, 1, 1};
  for (int i = 0; i < 366; ++i, day = day.AddDays(1)) {
    const LocalDateTime back = GameExtension::convertLongToDateTime(GameExtension::convertDateTimeToLong(day));
    ASSERT_EQ(back, day) << day.year << "-" << day.month << "-" << day.day;
  }
  EXPECT_EQ(day, (LocalDateTime{2025, 1, 1}));
}

TEST(LocalDateTimeTest, AddDaysFollowsTheCalendar) {
  struct Case {
    LocalDateTime from;
    int days;
    LocalDateTime to;
  } cases[] = {
      {{2024, 2, 28, 6, 0, 0, 0}, 1, {2024, 2, 29, 6, 0, 0, 0}},   // leap year
      {{2023, 2, 28, 6, 0, 0, 0}, 1, {2023, 3, 1, 6, 0, 0, 0}},
      {{2100, 2, 28}, 1, {2100, 3, 1}},                            // no leap day in 2100
      {{2000, 2, 28}, 1, {2000, 2, 29}},                           // but in 2000
      {{2024, 12, 31, 23, 59, 0, 0}, 1, {2025, 1, 1, 23, 59, 0, 0}},
      {{2024, 3, 1}, -1, {2024, 2, 29}},
      {{2024, 1, 10}, 7, {2024, 1, 17}},
      {{1970, 1, 1}, -1, {1969, 12, 31}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.year << "-" << c.from.month;
}

TEST(DayStringTest, IsMonthDayYearWithoutLeadingZeros) {
  EXPECT_EQ(DayExtension::getDayString({2024, 12, 18, 23, 59, 0, 0}), "12/18/2024");
  EXPECT_EQ(DayExtension::getDayString({2025, 1, 5}), "1/5/2025");
}

TEST_F(ZoneTest, IsNewDayIsTrueOncePerLocalDay) {
  SetZone("EST5EDT,M3.2.0,M11.1.0");
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  WallClock::Fix(LocalDateTime{2024, 7, 15, 23, 58, 0, 0}.ToUnixMilliseconds());

  EXPECT_TRUE(DayExtension::isNewDay("k", false)) << "nothing stored yet";
  EXPECT_TRUE(DayExtension::isNewDay("k", false)) << "a test without storing changes nothing";
  EXPECT_TRUE(DayExtension::isNewDay("k", true));
  EXPECT_EQ(PlayerPrefs::GetString("k"), "7/15/2024");
  EXPECT_FALSE(DayExtension::isNewDay("k", true));

  WallClock::Fix(LocalDateTime{2024, 7, 16, 0, 1, 0, 0}.ToUnixMilliseconds());  // three minutes later
  EXPECT_TRUE(DayExtension::isNewDay("k", true));
  EXPECT_FALSE(DayExtension::isNewDay("k", true));
  PlayerPrefs::Install(nullptr);
}
}  // namespace

namespace {
// A stored date number can be anything a damaged or edited store holds: every conversion and
// sum stays defined and gives a line and a date within the years 1-9999.
TEST_F(ZoneTest, FarDatesGiveALineAndTheNearestSupportedMoment) {
  SetZone("UTC0");
  struct Case {
    const char* name;
    std::function<LocalDateTime()> make;
    int year;
  };
  const Case cases[] = {
      {"largest number", [] { return GameExtension::convertLongToDateTime(INT64_MAX); }, 9999},
      {"smallest number", [] { return GameExtension::convertLongToDateTime(INT64_MIN); }, 1},
      {"a day past the end", [] { return LocalDateTime::FromUnixMilliseconds(LocalDateTime::kLastMoment + 86400000); }, 9999},
      {"seconds that overflow", [] { return LocalDateTime::Today().AddSeconds(INT64_MAX / 1000 + 1); }, 9999},
      {"a sum that overflows", [] { return LocalDateTime{9999, 12, 31}.AddSeconds(INT64_MAX / 1000); }, 9999},
      {"far back", [] { return LocalDateTime{1, 1, 1}.AddSeconds(INT64_MIN / 1000); }, 1},
      {"a year past int", [] { return LocalDateTime::FromUnixMilliseconds(LocalDateTime{2147483647, 1, 1}.ToUnixMilliseconds()); }, 9999},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const LocalDateTime t = c.make();
    EXPECT_EQ(t.year, c.year) << c.name;
    EXPECT_GE(log.Count("COMMON"), 1) << c.name;
  }
  LogCapture log;
  const int64_t last = LocalDateTime{9999, 12, 31, 23, 59, 59, 999}.ToUnixMilliseconds();
  EXPECT_EQ(last, LocalDateTime::kLastMoment) << "the last supported moment is no overflow";
  EXPECT_EQ(LocalDateTime::FromUnixMilliseconds(last).ToUnixMilliseconds(), last);
  EXPECT_EQ(log.Count("COMMON"), 0);
}
}  // namespace
