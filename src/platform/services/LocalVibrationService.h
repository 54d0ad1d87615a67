// LocalVibrationService: desktop and headless cannot vibrate; each request is logged (Info,
// "VIBRATE") and counted by kind.
#pragma once

#include <array>
#include <cstddef>

#include "platform/services/VibrationService.h"

class LocalVibrationService : public VibrationService {
public:
  void Vibrate(VibrationKind kind) override;
  int Count(VibrationKind kind) const { return _counts[size_t(kind)]; }

private:
  std::array<int, 3> _counts{};
};
