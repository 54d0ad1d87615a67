// SdlAudioDevice: the sound card through SDL2's audio: 48 000 frames a second, 16-bit stereo
// (SDL converts where the card wants something else), about 10 ms per callback. The mixer
// runs in SDL's callback on SDL's audio thread. Without a usable device Start logs once and
// returns false; the game then stays silent.
#pragma once

#include <cstdint>

#include "platform/audio/AudioDevice.h"

class SdlAudioDevice : public AudioDevice {
public:
  ~SdlAudioDevice() override { Stop(); }
  bool Start(Mixer& mixer) override;
  void Stop() override;  // closes the device; SDL waits for a running callback to end

private:
  static void Callback(void* mixer, uint8_t* stream, int bytes);

  uint32_t _device = 0;  // SDL_AudioDeviceID; 0 is none
  bool _subsystem = false;
};
