/*
 * Translates named sound requests into mixer commands. A name is resolved to a clip's address
 * here, on the calling thread, and only that pointer travels through the queue, so a clip must
 * outlive every command and voice that may hold it. Without a started device nothing is posted, as
 * nothing would drain the queue.
 */
#include "platform/audio/MixerAudioService.h"

#include <algorithm>

#include "platform/core/Log.h"

MixerAudioService::MixerAudioService(std::unique_ptr<AudioDevice> device) : _device(std::move(device)) {
  _started = _device && _device->Start(_mixer);
}

// Members are destroyed in reverse order, which would free _sounds before _device; stopping first
// ends the mixer's reads while the clips still exist.
MixerAudioService::~MixerAudioService() {
  if (_device) _device->Stop();
}

void MixerAudioService::AddSound(std::string name, Sound sound) {
  auto owned = std::make_unique<Sound>(std::move(sound));
  for (Named& n : _sounds) {
    if (n.name != name) continue;
    // The old clip is parked, not freed, because a queued command or a sounding voice may still
    // point to it. It is kept until the service is destroyed.
    _retired.push_back({std::move(n.name), std::move(n.sound)});
    n = Named{std::move(name), std::move(owned)};
    return;
  }
  _sounds.push_back({std::move(name), std::move(owned)});
}

const Sound* MixerAudioService::Find(std::string_view name) const {
  for (const Named& n : _sounds)
    if (n.name == name) return n.sound.get();
  return nullptr;
}

const Sound* MixerAudioService::Lookup(std::string_view name) {
  if (const Sound* s = Find(name)) return s;
  if (std::find(_unknown.begin(), _unknown.end(), name) == _unknown.end()) {
    _unknown.emplace_back(name);
    Log::Warning("AUDIO", "no sound named \"" + std::string(name) + "\": nothing played");
  }
  return nullptr;
}

void MixerAudioService::PlayEffect(std::string_view name, float volume) { PlayOnSource(0, name, volume); }

void MixerAudioService::PlayOnSource(int source, std::string_view name, float volume) {
  // Tested before Lookup, so a muted call does not log an unknown name either.
  if (!_effectsOn || !_started || volume <= 0) return;
  const Sound* sound = Lookup(name);
  if (!sound) return;
  MixerCommand c;
  c.kind = MixerCommand::Kind::PlayEffect;
  c.sound = sound;
  // Volume 0.5 is posted as 0.3, and anything above 1 as 0.6.
  c.volume = std::min(volume, 1.0f) * kEffectGain;
  c.source = uint16_t(source);
  _mixer.Post(c);
}

void MixerAudioService::PlayMusic(std::string_view name) {
  if (!_started) return;
  MixerCommand c;
  c.kind = MixerCommand::Kind::PlayMusic;
  // An unknown name posts a null sound, which the mixer takes as no music: the loop playing before
  // ends.
  c.sound = Lookup(name);
  c.volume = kMusicGain;
  _mixer.Post(c);
}

void MixerAudioService::StopMusic() {
  MixerCommand c;
  c.kind = MixerCommand::Kind::StopMusic;
  if (_started) _mixer.Post(c);
}

void MixerAudioService::SetEffectsOn(bool on) {
  _effectsOn = on;
  MixerCommand c;
  c.kind = MixerCommand::Kind::SetEffectsOn;
  c.on = on;
  if (_started) _mixer.Post(c);
}

void MixerAudioService::SetMusicOn(bool on) {
  MixerCommand c;
  c.kind = MixerCommand::Kind::SetMusicOn;
  c.on = on;
  if (_started) _mixer.Post(c);
}

void MixerAudioService::SetMasterVolume(float volume) {
  MixerCommand c;
  c.kind = MixerCommand::Kind::SetMasterVolume;
  c.volume = volume;
  if (_started) _mixer.Post(c);
}

void MixerAudioService::Update(float unscaledSeconds) {
  if (_started) _device->Advance(unscaledSeconds);
}
