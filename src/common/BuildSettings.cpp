/*
 * Keeps one settings object, made on the first call and shared by reference.
 */
#include "common/BuildSettings.h"

BuildSettings& BuildSettings::Current() {
  static BuildSettings settings;
  return settings;
}
