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
    case Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;
    case Wave::Soft:
      return 0.8f * std::sin(kTau * phase) + 0.15f * std::sin(2 * kTau * phase) + 0.05f * std::sin(3 * kTau * phase);
  }
  return 0;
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
  const int rate = Mixer::kSampleRate;
  const int count = int(note.length * float(rate));
  const int first = int(note.start * float(rate));
  const float attack = std::max(note.attack, 1.0f / float(rate));
  const float end = note.endFrequency > 0 ? note.endFrequency : note.frequency;
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(first + i);
    if (at >= total) {
      if (!wrap) break;
      at %= total;
    }
    const float t = float(i) / float(rate);
    const float u = float(i) / float(count);
    // Attack, then an exponential fall that reaches silence exactly at the note's end.
    const float envelope = std::min(1.0f, t / attack) * std::exp(-4.0f * u) * (1.0f - u);
    sound.samples[at] += note.level * envelope * Shape(note.wave, float(phase));
    phase += double(note.frequency + (end - note.frequency) * u) / rate;
    phase -= std::floor(phase);
  }
}

void Noise(Sound& sound, float start, float length, float level, float smoothing, uint32_t seed) {
  const int rate = Mixer::kSampleRate;
  const int count = int(length * float(rate));
  const int first = int(start * float(rate));
  uint32_t state = seed ? seed : 1u;
  float low = 0;
  const float keep = std::clamp(smoothing, 0.0f, 0.999f);
  for (int i = 0; i < count && size_t(first + i) < sound.samples.size(); ++i) {
    state ^= state << 13;  // xorshift: the same burst on every run
    state ^= state >> 17;
    state ^= state << 5;
    const float white = float(state) / 2147483648.0f - 1.0f;
    low = keep * low + (1.0f - keep) * white;
    const float u = float(i) / float(count);
    sound.samples[size_t(first + i)] += level * low * std::exp(-5.0f * u) * (1.0f - u) / std::max(0.05f, 1.0f - keep);
  }
}

void Normalise(Sound& sound, float peak) {
  float loudest = 0;
  for (const float s : sound.samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : sound.samples) s *= k;
}
}  // namespace Synth
