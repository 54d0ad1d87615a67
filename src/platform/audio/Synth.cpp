/*
 * Builds clips sample by sample in float. Silence fixes a clip's length; Tone and Noise then add
 * to what is already there, so they layer and never lengthen the clip. The sum is not clamped on
 * the way, so overlapping notes may pass 1 until Normalise, run last, scales the whole clip.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Mixer.h"

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float Shape(Wave wave, float phase) {  // phase in turns, [0, 1)
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    // Starts at 1, falls to -1 at half a turn and climbs back.
    case Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;
    case Wave::Soft:
      // The three weights add up to 1, so the sum stays within [-1, 1].
      return 0.8f * std::sin(kTau * phase) + 0.15f * std::sin(2 * kTau * phase) + 0.05f * std::sin(3 * kTau * phase);
  }
  return 0;
}

// One period of each wave, read with linear interpolation: the game's ten seconds of sound are
// made in a few milliseconds at start-up instead of a hundred.
constexpr int kTableSize = 4096;
// The extra last entry repeats the first, so Lookup can read table[i + 1] at the end of a period
// without wrapping the index.
struct WaveTables {
  float values[4][kTableSize + 1];
  WaveTables() {
    for (int w = 0; w < 4; ++w)
      for (int i = 0; i <= kTableSize; ++i) values[w][i] = Shape(Wave(w), float(i % kTableSize) / kTableSize);
  }
};

float Lookup(const float* table, float phase) {  // phase in [0, 1)
  const float x = phase * kTableSize;
  // The cap keeps i + 1 inside the table should phase reach 1; f is then 1 and the result is the
  // last entry.
  const int i = std::min(int(x), kTableSize - 1);
  const float f = x - float(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}
}  // namespace

namespace Synth {
Sound Silence(float seconds) {
  Sound s;
  s.samples.assign(size_t(std::max(0.0f, seconds) * Mixer::kSampleRate), 0.0f);
  return s;
}

float NoteFrequency(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

void Tone(Sound& sound, const Note& note, bool wrap) {
  const size_t total = sound.samples.size();
  if (total == 0 || note.length <= 0) return;
  const float rate = float(Mixer::kSampleRate);
  const int count = int(note.length * rate);
  size_t at = size_t(std::max(0.0f, note.start) * rate);
  if (at >= total) {
    if (!wrap) return;
    at %= total;
  }
  const float end = note.endFrequency > 0 ? note.endFrequency : note.frequency;
  static const WaveTables tables;
  const float* table = tables.values[int(note.wave)];
  // Attack, then an exponential fall (e^-4u) times a linear one, so the note reaches silence
  // exactly at its end; all stepped per sample.
  const float rise = 1.0f / std::max(1.0f, note.attack * rate);
  // Halfway through a note decay is e^-2, about 0.135, and the linear factor 0.5, leaving about
  // 0.07 of the level.
  const float fall = std::exp(-4.0f / float(count));
  const float du = 1.0f / float(count);
  float attack = 0, decay = 1, u = 0;
  // The step is in turns per sample: 440 Hz gives 440 / 48 000, about 0.0092.
  float phase = 0, step = note.frequency / rate;
  // Added once per sample, so the pitch moves evenly in Hz and arrives at the end frequency after
  // count samples.
  const float glide = (end - note.frequency) / rate / float(count);
  float* samples = sound.samples.data();
  for (int i = 0; i < count; ++i) {
    if (at == total) {
      if (!wrap) break;
      at = 0;
    }
    samples[at++] += note.level * std::min(1.0f, attack) * decay * (1.0f - u) * Lookup(table, phase);
    attack += rise;
    decay *= fall;
    u += du;
    phase += step;
    step += glide;
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

void Noise(Sound& sound, float start, float length, float level, float smoothing, uint32_t seed) {
  const int rate = Mixer::kSampleRate;
  const int count = int(length * float(rate));
  const int first = int(start * float(rate));
  // Xorshift never leaves state 0, so a zero seed would give a constant instead of noise; 1 stands
  // in for it.
  uint32_t state = seed ? seed : 1u;
  float low = 0;
  const float keep = std::clamp(smoothing, 0.0f, 0.999f);
  const float fall = std::exp(-5.0f / float(std::max(count, 1)));
  float decay = 1;
  for (int i = 0; i < count && size_t(first + i) < sound.samples.size(); ++i) {
    state ^= state << 13;  // xorshift: the same burst on every run
    state ^= state >> 17;
    state ^= state << 5;
    const float white = float(state) / 2147483648.0f - 1.0f;
    low = keep * low + (1.0f - keep) * white;
    const float u = float(i) / float(count);
    // The filter weakens the noise as keep grows, and the division makes up for it: at 0.9 the
    // gain is 10. The floor of 0.05 limits it to 20.
    sound.samples[size_t(first + i)] += level * low * decay * (1.0f - u) / std::max(0.05f, 1.0f - keep);
    decay *= fall;
  }
}

void Normalise(Sound& sound, float peak) {
  float loudest = 0;
  for (const float s : sound.samples) loudest = std::max(loudest, std::abs(s));
  // A silent or empty clip is left alone, which also avoids dividing by zero.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : sound.samples) s *= k;
}
}  // namespace Synth
