#include "common/LocalDateTime.h"

#include <ctime>

#include "common/WallClock.h"

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Inverse of DaysFromCivil.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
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
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalDateTime LocalDateTime::Now() { return FromUnixMilliseconds(WallClock::NowMilliseconds()); }

LocalDateTime LocalDateTime::Today() { return Now().Date(); }

LocalDateTime LocalDateTime::FromUnixMilliseconds(int64_t unixMilliseconds) {
  const time_t seconds = time_t(FloorDiv(unixMilliseconds, 1000));
  std::tm local{};
  localtime_r(&seconds, &local);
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
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the zone's rules decide whether summer time applies
  return int64_t(std::mktime(&local)) * 1000 + millisecond;
}

LocalDateTime LocalDateTime::Date() const {
  LocalDateTime d = *this;
  d.hour = d.minute = d.second = d.millisecond = 0;
  return d;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
  LocalDateTime d = *this;
  CivilFromDays(DaysFromCivil(year, month, day) + days, d.year, d.month, d.day);
  return d;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
  return FromUnixMilliseconds(ToUnixMilliseconds() + seconds * 1000);
}
