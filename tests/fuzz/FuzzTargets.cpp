/*
 * Binds each target name to its entry function in one constant table; the returned span views
 * static storage, so pointers to its elements, as the replay test's crasher list keeps, stay
 * valid.
 */
#include "FuzzTargets.h"

std::span<const FuzzTarget> FuzzTargets() {
  static constexpr FuzzTarget kTargets[] = {
      {"BotData", FuzzBotData},         {"Settings", FuzzSettings},
      {"NameService", FuzzNameService}, {"Json", FuzzJson},
      {"RichText", FuzzRichText},       {"Numbers", FuzzNumbers},
      {"Dates", FuzzDates},             {"Skins", FuzzSkins},
      {"PreferenceStore", FuzzPreferenceStore},
      {"EarClipper", FuzzEarClipper},   {"OutlineIndex", FuzzOutlineIndex},
      {"DrawZone", FuzzDrawZone},
      {"Replay", FuzzReplay},
      {"CapturedGround", FuzzCapturedGround},
  };
  return kTargets;
}
