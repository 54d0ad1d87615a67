/*
 * Converts between moments (milliseconds since 1970 UTC) and the fields of a local clock, and does
 * date arithmetic on both. Now and AddSeconds go through FromUnixMilliseconds and so follow the
 * zone's rules, while AddDays works on the calendar alone, through DaysFromCivil and its inverse.
 * Both conversions pass moments through Clamped to keep them in the supported range.
 */
#include "common/LocalDateTime.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "common/WallClock.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kTag = "COMMON";

// A moment outside [kFirstMoment, kLastMoment] gives a line and the nearest end.
int64_t Clamped(int64_t unixMilliseconds, const char* what) {
  if (unixMilliseconds >= LocalDateTime::kFirstMoment && unixMilliseconds <= LocalDateTime::kLastMoment)
    return unixMilliseconds;
  Log::Warning(kTag, std::string(what) + " " + std::to_string(unixMilliseconds) +
                         " is outside the years 1-9999; the nearest of them is used");
  return unixMilliseconds < LocalDateTime::kFirstMoment ? LocalDateTime::kFirstMoment : LocalDateTime::kLastMoment;
}

// Rounds towards minus infinity, where / rounds towards zero. One millisecond before 1970,
// FloorDiv(-1, 1000) is -1, which leaves a millisecond part of -1 + 1000 = 999 instead of a
// negative one.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Inverse of DaysFromCivil.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  // Moves the origin to 0000-03-01. For z = 0 the steps give era 4, doe 135080, yoe 369, doy 306
  // and mp 10, so day 1 and month 1; January belongs to the March-based year 1969, so 1 is added
  // to reach 1970.
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2));
}
}  // namespace

// Counts March-based years so the leap day falls at the end of each year's cycle.
int64_t DaysFromCivil(int year, int month, int day) {
  const int64_t y = int64_t(year) - (month <= 2);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = month > 2 ? month - 3 : month + 9;
  // (153 * mp + 2) / 5 is the number of days before month mp, counted from March: 0 for March, 31
  // for April, 61 for May.
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalDateTime LocalDateTime::Now() { return FromUnixMilliseconds(WallClock::NowMilliseconds()); }

LocalDateTime LocalDateTime::Today() { return Now().Date(); }

LocalDateTime LocalDateTime::FromUnixMilliseconds(int64_t unixMilliseconds) {
  unixMilliseconds = Clamped(unixMilliseconds, "the date number");
  const time_t seconds = time_t(FloorDiv(unixMilliseconds, 1000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) {
    Log::Warning(kTag, "no local time for the date number " + std::to_string(unixMilliseconds) + "; 1970-01-01 is used");
    return LocalDateTime{};
  }
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.millisecond = int(unixMilliseconds - FloorDiv(unixMilliseconds, 1000) * 1000);
  return t;
}

int64_t LocalDateTime::ToUnixMilliseconds() const {
  // Bounding the year first keeps year - 1900 within int. The copy's year is in range, so the call
  // repeats only once.
  if (year < 1 || year > 9999) {
    Log::Warning(kTag, "the year " + std::to_string(year) + " is outside 1-9999; the nearest of them is used");
    LocalDateTime inRange = *this;
    inRange.year = year < 1 ? 1 : 9999;
    return inRange.ToUnixMilliseconds();
  }
  std::tm local{};
  local.tm_wday = -1;  // mktime sets it on success: -1 is also a valid answer, a second before 1970
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the zone's rules decide whether summer time applies
  const time_t seconds = std::mktime(&local);
  if (seconds == time_t(-1) && local.tm_wday == -1) {
    Log::Warning(kTag, "no moment for the local time " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                           std::to_string(day) + "; 1970-01-01 is used");
    return 0;
  }
  // Fields are normalised, but a caller may set any: a month or second count can still carry far.
  int64_t result = 0;
  // On overflow the sign of the seconds tells which end was passed, and Clamped turns that extreme
  // into the first or last moment.
  if (__builtin_mul_overflow(int64_t(seconds), int64_t(1000), &result) ||
      __builtin_add_overflow(result, int64_t(millisecond), &result))
    return Clamped(seconds < 0 ? INT64_MIN : INT64_MAX, "the moment");
  return Clamped(result, "the moment");
}

LocalDateTime LocalDateTime::Date() const {
  LocalDateTime d = *this;
  d.hour = d.minute = d.second = d.millisecond = 0;
  return d;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
  LocalDateTime d = *this;
  // Day numbers carry over month and year ends: 2024-02-28 plus 2 gives 2024-03-01. The year is
  // not bounded here, only when the result is converted to a moment.
  CivilFromDays(DaysFromCivil(year, month, day) + days, d.year, d.month, d.day);
  return d;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
  int64_t moment = 0;
  // Adding to the moment and not to the fields counts real time: where clocks jump from 02:00 to
  // 03:00, 01:30 plus 3600 seconds reads 03:30.
  if (__builtin_mul_overflow(seconds, int64_t(1000), &moment) ||
      __builtin_add_overflow(ToUnixMilliseconds(), moment, &moment))
    moment = seconds < 0 ? INT64_MIN : INT64_MAX;  // clamped, with its line, below
  return FromUnixMilliseconds(moment);
}
