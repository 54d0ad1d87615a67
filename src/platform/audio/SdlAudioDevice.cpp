/*
 * Opens the default output device through SDL and lets its callback pull samples straight from the
 * mixer. Start begins with Stop, so it can be called again.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

void SdlAudioDevice::Callback(void* mixer, uint8_t* stream, int bytes) {
  // A frame is two 16-bit samples, 4 bytes, so a buffer of 2048 bytes asks for 512 frames.
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), bytes / int(Mixer::kChannels * sizeof(int16_t)));
}

bool SdlAudioDevice::Start(Mixer& mixer) {
  Stop();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("AUDIO", std::string("no audio on this machine (") + SDL_GetError() + "): the game stays silent");
    return false;
  }
  _subsystem = true;
  SDL_AudioSpec want{};
  want.freq = Mixer::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = Mixer::kChannels;
  want.samples = 512;  // frames per callback: ~10.7 ms
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // 0: SDL converts to the card's format
  if (_device == 0) {
    Log::Warning("AUDIO", std::string("no audio device could be opened (") + SDL_GetError() + "): the game stays silent");
    Stop();
    return false;
  }
  Log::Info("AUDIO", std::string("playing on ") + SDL_GetCurrentAudioDriver());
  // SDL opens a device paused; callbacks begin only with this call.
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

// Also cleans up a half-finished Start. Resetting the handle and the flag makes a second call do
// nothing.
void SdlAudioDevice::Stop() {
  if (_device != 0) SDL_CloseAudioDevice(_device);
  _device = 0;
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystem = false;
}
