// LocalDateTime: a wall-clock date and time in the device's time zone (what a player reads
// on the phone), the form every stored date of the game is made from and read back into.
//
// - Fields are normalised: month 1-12, day 1-31, hour 0-23, minute and second 0-59,
//   millisecond 0-999. Comparisons order by wall clock.
// - ToUnixMilliseconds / FromUnixMilliseconds convert through the C library's local time
//   rules (TZ), including daylight saving and the zone's history.
// - Moments are kept within the years 1-9999 (kFirstMoment to kLastMoment): a stored date
//   number outside them, or arithmetic that would leave them or overflow, gives a "COMMON"
//   line and the nearest end; a time the C library cannot convert gives 1970-01-01.
#pragma once

#include <compare>
#include <cstdint>

struct LocalDateTime {
  static constexpr int64_t kFirstMoment = -62135596800000;  // 0001-01-01 00:00 UTC, milliseconds
  static constexpr int64_t kLastMoment = 253402300799999;   // 9999-12-31 23:59:59.999 UTC

  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  static LocalDateTime Now();    // WallClock's moment in local time
  static LocalDateTime Today();  // local midnight of today
  static LocalDateTime FromUnixMilliseconds(int64_t unixMilliseconds);  // local time of that moment
  // The moment this wall clock names here. A time skipped by a daylight-saving jump is moved
  // forward by the jump; a repeated one (clocks going back) takes the C library's choice.
  int64_t ToUnixMilliseconds() const;

  LocalDateTime Date() const;                          // the same day at 00:00
  LocalDateTime AddDays(int days) const;               // calendar days; the wall time stays
  LocalDateTime AddSeconds(int64_t seconds) const;     // elapsed seconds, across zone changes

  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it).
int64_t DaysFromCivil(int year, int month, int day);
