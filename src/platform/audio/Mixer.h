// Mixer: sound effects and one music loop mixed into 16-bit stereo on the audio device's
// thread, started and stopped from the frame thread through a lock-free queue.
//
// - Frame thread: Post() a command; it never blocks, locks or allocates. A full queue drops
//   the command (counted in DroppedCommands), so a burst of sounds costs nothing worse than
//   silence.
// - Audio thread: Mix() takes every command posted so far, then mixes the requested frames.
//   Only one thread may call Mix at a time (the device's callback, or a test pulling output).
// - At most kMaxVoices effects sound at once; an effect started beyond that is dropped
//   (counted in DroppedVoices), the ones playing go on. A source number other than 0 plays one
//   effect at a time: starting an effect on it stops the one it was playing.
// - Effects off silences the effects playing and ignores new ones. Music off pauses the loop;
//   music on resumes it where it was. Stopping the music forgets it.
// - Samples are summed in float, scaled by the master volume and clamped to the 16-bit range.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio/Sound.h"
#include "platform/audio/SpscQueue.h"

struct MixerCommand {
  enum class Kind : uint8_t { PlayEffect, PlayMusic, StopMusic, SetEffectsOn, SetMusicOn, SetMasterVolume };
  Kind kind = Kind::PlayEffect;
  bool on = true;             // SetEffectsOn, SetMusicOn
  uint16_t source = 0;        // PlayEffect: 0 none, else one effect at a time on it
  float volume = 1.0f;        // PlayEffect, PlayMusic, SetMasterVolume: 0..1
  const Sound* sound = nullptr;
};

class Mixer {
public:
  static constexpr int kSampleRate = 48000;  // frames per second
  static constexpr int kChannels = 2;        // interleaved left, right
  static constexpr int kMaxVoices = 16;      // effects at once
  static constexpr size_t kQueueSize = 256;  // commands between two Mix calls

  // ---- Frame thread
  bool Post(const MixerCommand& command);  // false when the queue is full (the command is lost)

  // ---- Audio thread
  void Mix(int16_t* stereo, int frames);  // writes frames × 2 samples

  // ---- Any thread: counters for tests and logs
  int DroppedVoices() const { return _droppedVoices.load(std::memory_order_relaxed); }
  int DroppedCommands() const { return _droppedCommands.load(std::memory_order_relaxed); }
  int PlayingVoices() const { return _playing.load(std::memory_order_relaxed); }  // after the last Mix

private:
  struct Voice {
    const Sound* sound = nullptr;
    uint32_t position = 0;  // next sample
    float gain = 1.0f;
    uint16_t source = 0;
  };
  static constexpr int kBlock = 256;  // frames mixed per pass over the voices

  void Apply(const MixerCommand& command);
  void MixBlock(int16_t* stereo, int frames);

  SpscQueue<MixerCommand, kQueueSize> _queue;
  std::atomic<int> _droppedVoices{0}, _droppedCommands{0}, _playing{0};

  // Audio thread only from here on.
  Voice _voices[kMaxVoices];
  int _voiceCount = 0;
  Voice _music;  // looping; none when no sound
  bool _effectsOn = true, _musicOn = true;
  float _master = 1.0f;
  float _sum[kBlock];  // mono sum of one block
};
