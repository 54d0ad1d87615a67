// SdlVibrationService: vibration through SDL's haptics (a phone's vibrator, a rumble pad) on
// the first device that can rumble. Where there is none it does what LocalVibrationService
// does (a log line per request), so the game never asks which one it has.
// Frame thread only; SDL_HapticRumblePlay returns at once, the device rumbles on its own.
#pragma once

#include "platform/services/LocalVibrationService.h"

struct _SDL_Haptic;

class SdlVibrationService : public VibrationService {
public:
  struct Pattern {
    float strength;  // 0..1
    int milliseconds;
  };
  static constexpr Pattern kPatterns[] = {{0.6f, 200}, {0.5f, 80}, {1.0f, 250}};  // by VibrationKind

  SdlVibrationService();   // opens the first haptic device that can rumble, if any
  ~SdlVibrationService() override;
  SdlVibrationService(const SdlVibrationService&) = delete;
  SdlVibrationService& operator=(const SdlVibrationService&) = delete;

  void Vibrate(VibrationKind kind) override;
  bool HasDevice() const { return _haptic != nullptr; }
  const LocalVibrationService& fallback() const { return _fallback; }

private:
  _SDL_Haptic* _haptic = nullptr;
  bool _subsystem = false;
  LocalVibrationService _fallback;
};
