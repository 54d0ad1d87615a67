/*
 * Tells whether a stored day differs from today. Any difference counts, so a stored date later
 * than today is a new day too.
 */
#include "common/DayExtension.h"

#include "platform/storage/PlayerPrefs.h"

std::string DayExtension::getDayString() { return getDayString(LocalDateTime::Now()); }

std::string DayExtension::getDayString(const LocalDateTime& day) {
  return std::to_string(day.month) + "/" + std::to_string(day.day) + "/" + std::to_string(day.year);
}

bool DayExtension::isNewDay(const std::string& dayKey, bool isSetCurDayValue) {
  // Taken once, so the test and the store use the same day even if midnight passes between them.
  const std::string today = getDayString();
  const bool isNew = PlayerPrefs::GetString(dayKey, "") != today;
  if (isSetCurDayValue) PlayerPrefs::SetString(dayKey, today);
  return isNew;
}
