// DayExtension: the once-per-day test. A day is named by its local date in the fixed short
// form M/d/yyyy ("12/18/2024", "1/5/2025"): the same text on every device and locale, so a
// stored day never changes meaning when the phone's language does.
#pragma once

#include <string>

#include "common/LocalDateTime.h"

class DayExtension {
public:
  static std::string getDayString();                         // today
  static std::string getDayString(const LocalDateTime& day);  // that day, time of day dropped
  // True when the text stored under dayKey (default empty) is not today's; with
  // isSetCurDayValue today's text is stored afterwards. The result is from before the store.
  static bool isNewDay(const std::string& dayKey, bool isSetCurDayValue);
};
