// Synth: the few building blocks the game's sounds are made of, written into a Sound at the
// mixer's rate (times in seconds, frequencies in Hz, levels 0..1).
//
// - Tone adds a note with an attack/decay envelope; a note running past the end of the sound
//   wraps to its start when `wrap` is set, so a music loop joins without a click.
// - Sweep glides from one frequency to another over the note; Noise adds a decaying burst of
//   low-passed noise (explosions, hits).
// - Normalise scales the loudest sample to `peak`.
#pragma once

#include <cstdint>

#include "platform/audio/Sound.h"

enum class Wave : uint8_t { Sine, Triangle, Square, Soft };  // Soft: sine with a little 2nd and 3rd harmonic

struct Note {
  float start = 0;       // seconds from the start of the sound
  float length = 0.1f;   // seconds
  float frequency = 440; // Hz
  float endFrequency = 0;// Hz; 0 keeps `frequency` (else a glide to it)
  float level = 0.5f;
  float attack = 0.005f; // seconds
  Wave wave = Wave::Sine;
};

namespace Synth {
Sound Silence(float seconds);
void Tone(Sound& sound, const Note& note, bool wrap = false);
void Noise(Sound& sound, float start, float length, float level, float smoothing, uint32_t seed);  // smoothing 0..1: more is darker
void Normalise(Sound& sound, float peak);
float NoteFrequency(int semitonesFromA4);  // 440 × 2^(n/12)
}  // namespace Synth
