// Stored date numbers (decimal text of milliseconds, or any 64-bit value) and the date
// arithmetic the daily rewards and timers do with them, in UTC so that every moment names one
// wall clock: a moment within a few hundred thousand years reads back as itself, fields are
// in range, and adding days moves the day count by exactly that much.
#include <cstdlib>
#include <ctime>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "common/DayExtension.h"
#include "common/GameExtension.h"
#include "common/ObjectExtention.h"

namespace {
constexpr int64_t kSaneMilliseconds = 8'640'000'000'000'000;  // about 273 790 years either way

void UseUtc() {
  static const bool once = [] {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
  }();
  (void)once;
}

void CheckFields(const LocalDateTime& t) {
  FUZZ_CHECK(t.month >= 1 && t.month <= 12);
  FUZZ_CHECK(t.day >= 1 && t.day <= 31);
  FUZZ_CHECK(t.hour >= 0 && t.hour <= 23);
  FUZZ_CHECK(t.minute >= 0 && t.minute <= 59);
  FUZZ_CHECK(t.second >= 0 && t.second <= 60);
  FUZZ_CHECK(t.millisecond >= 0 && t.millisecond <= 999);
}
}  // namespace

int FuzzDates(const uint8_t* data, size_t size) {
  FuzzQuiet();
  UseUtc();
  FuzzReader in(data, size);
  const uint8_t mode = in.Byte();
  const int32_t days = int32_t(in.U32());
  const int64_t seconds = int64_t(in.U64());
  int64_t moment;
  if (mode & 1) {
    moment = ObjectExtention::toLong(std::string(in.Rest()));  // the stored text form
  } else {
    moment = int64_t(in.U64());
  }

  const LocalDateTime t = GameExtension::convertLongToDateTime(moment);
  // Dates are kept within the years 1-9999; beyond them only the absence of faults is checked.
  const bool sane = moment >= LocalDateTime::kFirstMoment && moment <= LocalDateTime::kLastMoment;
  if (sane) {
    CheckFields(t);
    FUZZ_CHECK(GameExtension::convertDateTimeToLong(t) == moment);
    FUZZ_CHECK(!DayExtension::getDayString(t).empty());
    const int64_t laterDay = moment + int64_t(days) * 86'400'000;
    if (days > -1'000'000 && days < 1'000'000 && laterDay >= LocalDateTime::kFirstMoment + 86'400'000 &&
        laterDay <= LocalDateTime::kLastMoment - 86'400'000) {
      const LocalDateTime later = t.AddDays(days);
      CheckFields(later);
      FUZZ_CHECK(DaysFromCivil(later.year, later.month, later.day) - DaysFromCivil(t.year, t.month, t.day) == days);
    }
    const bool laterInRange = seconds > -kSaneMilliseconds / 4000 && seconds < kSaneMilliseconds / 4000 &&
                              moment + seconds * 1000 >= LocalDateTime::kFirstMoment &&
                              moment + seconds * 1000 <= LocalDateTime::kLastMoment;
    if (laterInRange)
      FUZZ_CHECK(GameExtension::convertDateTimeToLong(t.AddSeconds(seconds)) == moment + seconds * 1000);
  } else {
    (void)GameExtension::convertDateTimeToLong(t);
    (void)t.AddDays(days);
    (void)t.AddSeconds(seconds);
    (void)DayExtension::getDayString(t);
  }
  (void)GameExtension::convertCountDownTimeToText(days);
  return 0;
}
