/*
 * Turns the kind into a length in milliseconds and passes it to the browser, counting each call on
 * Module even where vibration is unsupported.
 */
#include "platform/services/WebVibrationService.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, vantrel_vibrate, (int ms), {
  Module.vantrelVibrations = (Module.vantrelVibrations || 0) + 1;
  if (navigator.vibrate) navigator.vibrate(ms);
});
// clang-format on

int WebVibrationService::DurationMs(VibrationKind kind) {
  switch (kind) {
    case VibrationKind::Medium: return 40;
    case VibrationKind::Strong: return 100;
    default: return 400;
  }
}

void WebVibrationService::Vibrate(VibrationKind kind) { vantrel_vibrate(DurationMs(kind)); }
