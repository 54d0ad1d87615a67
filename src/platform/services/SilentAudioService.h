// SilentAudioService: plays nothing; counts requests so tests and headless runs can check that
// a sound was asked for.
#pragma once

#include <string>

#include "platform/services/AudioService.h"

class SilentAudioService : public AudioService {
public:
  void PlayEffect(std::string_view name, float volume) override;
  void PlayMusic(std::string_view name) override { _music = std::string(name); }
  void StopMusic() override { _music.clear(); }
  void SetEffectsOn(bool on) override { _effectsOn = on; }
  void SetMusicOn(bool on) override { _musicOn = on; }

  int EffectCount() const { return _effects; }
  const std::string& LastEffect() const { return _lastEffect; }
  const std::string& Music() const { return _music; }
  bool EffectsOn() const { return _effectsOn; }
  bool MusicOn() const { return _musicOn; }

private:
  int _effects = 0;
  std::string _lastEffect, _music;
  bool _effectsOn = true, _musicOn = true;
};
