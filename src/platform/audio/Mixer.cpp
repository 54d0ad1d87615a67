/*
 * Turns queued commands into stereo samples. Post hands a command over from the frame thread; each
 * Mix first drains the queue through Apply, then renders the request in blocks with MixBlock. A
 * command thus takes effect at the start of a Mix call, and voices, music and switches need no
 * lock because only that path touches them.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

bool Mixer::Post(const MixerCommand& command) {
  if (_queue.TryPush(command)) return true;
  _droppedCommands.fetch_add(1, std::memory_order_relaxed);
  return false;
}

void Mixer::Apply(const MixerCommand& c) {
  using Kind = MixerCommand::Kind;
  switch (c.kind) {
    case Kind::PlayEffect: {
      if (!_effectsOn || !c.sound || c.sound->samples.empty() || c.volume <= 0.0f) return;
      // Runs before the limit check, so a source that already sounds can restart even with 16
      // voices busy. Removal moves the last voice into slot i, and i stays put so that voice is
      // tested too.
      if (c.source != 0) {
        for (int i = 0; i < _voiceCount;) {
          if (_voices[i].source == c.source) _voices[i] = _voices[--_voiceCount];
          else ++i;
        }
      }
      if (_voiceCount == kMaxVoices) {
        _droppedVoices.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      _voices[_voiceCount++] = Voice{c.sound, 0, std::min(c.volume, 1.0f), c.source};
      return;
    }
    case Kind::PlayMusic:
      // An empty clip becomes no music: in MixBlock's loop it would give n = 0 forever, and f
      // would never reach frames.
      _music = Voice{c.sound && !c.sound->samples.empty() ? c.sound : nullptr, 0, std::clamp(c.volume, 0.0f, 1.0f), 0};
      return;
    case Kind::StopMusic: _music = Voice{}; return;
    case Kind::SetEffectsOn:
      _effectsOn = c.on;
      if (!c.on) _voiceCount = 0;
      return;
    case Kind::SetMusicOn: _musicOn = c.on; return;
    case Kind::SetMasterVolume: _master = std::clamp(c.volume, 0.0f, 1.0f); return;
  }
}

void Mixer::Mix(int16_t* stereo, int frames) {
  MixerCommand command;
  while (_queue.TryPop(command)) Apply(command);
  // A request for 600 frames is mixed as 256, 256 and 88, since _sum holds one block.
  for (int done = 0; done < frames; done += kBlock) MixBlock(stereo + done * kChannels, std::min(kBlock, frames - done));
  _playing.store(_voiceCount, std::memory_order_relaxed);
}

void Mixer::MixBlock(int16_t* stereo, int frames) {
  std::fill(_sum, _sum + frames, 0.0f);

  for (int i = 0; i < _voiceCount;) {
    Voice& v = _voices[i];
    const std::vector<float>& s = v.sound->samples;
    const int n = std::min(frames, int(s.size() - v.position));
    const float* from = s.data() + v.position;
    for (int f = 0; f < n; ++f) _sum[f] += from[f] * v.gain;
    v.position += uint32_t(n);
    if (v.position >= s.size()) _voices[i] = _voices[--_voiceCount];  // finished: last one takes its place
    else ++i;
  }

  if (_music.sound && _musicOn) {
    const std::vector<float>& s = _music.sound->samples;
    for (int f = 0; f < frames;) {
      // Stops at the end of the clip or the block, whichever is nearer, so a 100-sample loop fills
      // 256 frames as 100, 100 and 56.
      const int n = std::min(frames - f, int(s.size() - _music.position));
      const float* from = s.data() + _music.position;
      for (int k = 0; k < n; ++k) _sum[f + k] += from[k] * _music.gain;
      f += n;
      _music.position += uint32_t(n);
      if (_music.position >= s.size()) _music.position = 0;  // the loop starts over seamlessly
    }
  }

  for (int f = 0; f < frames; ++f) {
    // Clamped after the master volume: a sum of 1.5 passes whole at master 0.5, as 0.75, and is
    // cut to 1 at full volume.
    const float x = std::clamp(_sum[f] * _master, -1.0f, 1.0f);
    const int16_t sample = int16_t(std::lrint(x * 32767.0f));
    stereo[2 * f] = sample;
    stereo[2 * f + 1] = sample;
  }
}
