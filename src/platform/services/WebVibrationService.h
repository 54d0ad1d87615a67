// WebVibrationService: navigator.vibrate where the browser has it (phones; desktops and some
// browsers have none, and then nothing happens). Patterns in milliseconds by kind.
#pragma once

#include "platform/services/VibrationService.h"

class WebVibrationService : public VibrationService {
public:
  void Vibrate(VibrationKind kind) override;
  static int DurationMs(VibrationKind kind);  // default 400 (the phones' own), medium 40, strong 100
};
