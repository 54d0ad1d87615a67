/*
 * Uses the kind's number as index into both the names and the counters, so a further kind needs
 * both arrays extended.
 */
#include "platform/services/LocalVibrationService.h"

#include "platform/core/Log.h"

void LocalVibrationService::Vibrate(VibrationKind kind) {
  static constexpr const char* kNames[] = {"default", "medium", "strong"};
  Log::Info("VIBRATE", kNames[size_t(kind)]);
  ++_counts[size_t(kind)];
}
