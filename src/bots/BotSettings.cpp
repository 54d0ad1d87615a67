/*
 * Hands out one process-wide settings object, built on the first call.
 */
#include "bots/BotSettings.h"

BotSettings& BotSettings::Current() {
  static BotSettings settings;
  return settings;
}
