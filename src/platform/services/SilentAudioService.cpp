/*
 * Counts an effect request and keeps its name while effects are on.
 */
#include "platform/services/SilentAudioService.h"

void SilentAudioService::PlayEffect(std::string_view name, float) {
  if (!_effectsOn) return;
  ++_effects;
  _lastEffect = std::string(name);
}
