// VibrationService: one short vibration of the device. Whether vibration is wanted at all is
// the game's setting, checked by the caller.
#pragma once

enum class VibrationKind { Default, Medium, Strong };  // Default: the device's own pattern

class VibrationService {
public:
  virtual ~VibrationService() = default;
  virtual void Vibrate(VibrationKind kind) = 0;
};
