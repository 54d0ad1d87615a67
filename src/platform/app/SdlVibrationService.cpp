/*
 * Looks for a rumble device once, at construction; each later request goes to that device or,
 * without one, to the fallback.
 */
#include "platform/app/SdlVibrationService.h"

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/core/Log.h"

SdlVibrationService::SdlVibrationService() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info("VIBRATE", std::string("no haptics here (") + SDL_GetError() + "): vibrations are only logged");
    return;
  }
  // Remembered so that the destructor quits the haptic subsystem just when it was started here.
  _subsystem = true;
  // Stops at the first device that passes both rumble checks; the ones that fail are closed again.
  for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      _haptic = h;
      Log::Info("VIBRATE", std::string("vibrating on ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "a haptic device"));
    } else {
      SDL_HapticClose(h);
    }
  }
  if (!_haptic) Log::Info("VIBRATE", "no device that can vibrate: vibrations are only logged");
}

SdlVibrationService::~SdlVibrationService() {
  if (_haptic) SDL_HapticClose(_haptic);
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibrationService::Vibrate(VibrationKind kind) {
  if (!_haptic) {
    _fallback.Vibrate(kind);
    return;
  }
  // The kind's numeric value is the index, so kPatterns must keep the enum's order: value 1 plays
  // strength 0.5 for 80 ms.
  const Pattern& p = kPatterns[size_t(kind)];
  if (SDL_HapticRumblePlay(_haptic, p.strength, Uint32(p.milliseconds)) != 0)
    Log::Warning("VIBRATE", std::string("the device refused to vibrate: ") + SDL_GetError());
}
