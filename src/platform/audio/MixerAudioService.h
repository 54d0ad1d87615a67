// MixerAudioService: the AudioService on a Mixer and an audio device (SdlAudioDevice in the
// window, NullAudioDevice headless and in tests). Sounds are added by name before they are
// played; the service owns them for as long as the mixer may read them.
//
// - PlayEffect of an unknown name logs once per name and plays nothing.
// - Effects are switched here and in the mixer: a muted effect posts nothing. Music is
//   switched in the mixer, which keeps the loop paused.
// - PlayMusic while music is off starts the loop paused: it is heard once music comes on.
// - A device that does not start logs once (the device's line) and leaves the game silent;
//   every call stays valid.
// Frame thread only (the mixer's own thread is the device's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/services/AudioService.h"

class MixerAudioService : public AudioService {
public:
  static constexpr float kEffectGain = 0.6f;  // effects at volume 1, under the master volume
  static constexpr float kMusicGain = 0.3f;   // the music sits under the effects

  explicit MixerAudioService(std::unique_ptr<AudioDevice> device);
  ~MixerAudioService() override;  // stops the device before the mixer and the sounds go

  void AddSound(std::string name, Sound sound);  // replaces a sound of that name only while none plays

  void PlayEffect(std::string_view name, float volume = 1.0f) override;
  void PlayOnSource(int source, std::string_view name, float volume = 1.0f) override;
  void PlayMusic(std::string_view name) override;
  void StopMusic() override;
  void SetEffectsOn(bool on) override;
  void SetMusicOn(bool on) override;
  void Update(float unscaledSeconds) override;  // advances a clocked null device

  void SetMasterVolume(float volume);  // 0..1
  bool HasDevice() const { return _started; }
  const Sound* Find(std::string_view name) const;
  Mixer& mixer() { return _mixer; }
  AudioDevice& device() { return *_device; }

private:
  struct Named {
    std::string name;
    std::unique_ptr<Sound> sound;  // stable address: the audio thread may hold it
  };
  const Sound* Lookup(std::string_view name);  // logs an unknown name once

  Mixer _mixer;
  std::unique_ptr<AudioDevice> _device;
  bool _started = false;
  bool _effectsOn = true;  // kept here too, so a muted effect posts nothing
  std::vector<Named> _sounds;
  std::vector<Named> _retired;      // replaced sounds the mixer may still read
  std::vector<std::string> _unknown;  // names already logged
};
