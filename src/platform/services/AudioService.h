// AudioService: the game's sound effects and music loop, by name ("kill", "coin", "music" ...).
// Effects and music are switched separately by the player's settings; a muted kind is silent
// but calls stay cheap. Playing never blocks the frame thread.
// A sound source plays one effect at a time: an effect played on it stops the one before
// (the streak sounds of a match share one). Source numbers are the caller's; 0 is none.
#pragma once

#include <string_view>

class AudioService {
public:
  virtual ~AudioService() = default;
  virtual void PlayEffect(std::string_view name, float volume = 1.0f) = 0;  // volume 0..1
  virtual void PlayMusic(std::string_view name) = 0;                         // loops until stopped
  virtual void StopMusic() = 0;
  virtual void SetEffectsOn(bool on) = 0;
  virtual void SetMusicOn(bool on) = 0;
  virtual void PlayOnSource(int source, std::string_view name, float volume = 1.0f) { (void)source; PlayEffect(name, volume); }
  virtual void Update(float unscaledSeconds) { (void)unscaledSeconds; }  // once per frame (Services::Update)
};
