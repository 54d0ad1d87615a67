/*
 * Builds each sound as a buffer of samples: a stretch of silence sized to fit, tones and noise
 * mixed in at their start times, then a scaling to a set peak. `AddTo` makes them all and
 * registers each under its name. The streak names are spelled both there and in
 * `StreakSoundNames`, over the same range of levels, so the two must change together.
 */
#include "main/Sounds.h"

#include "platform/audio/MixerAudioService.h"
#include "platform/audio/Synth.h"

namespace {
float F(int semitonesFromA4) { return Synth::NoteFrequency(semitonesFromA4); }

// Semitones from A4 of the notes the sounds use.
constexpr int kC4 = -9, kE4 = -5, kG4 = -2, kA4 = 0, kC5 = 3, kE5 = 7, kG5 = 10, kB5 = 14, kC6 = 15, kE6 = 19;

// The peak is set last, so the volumes given to tones and noise only balance the parts of one
// sound against each other; loudness between sounds comes from `peak`.
Sound Finished(Sound s, float peak = 0.9f) {
  Synth::Normalise(s, peak);
  return s;
}

Sound Click() {
  Sound s = Synth::Silence(0.05f);
  Synth::Tone(s, {0, 0.05f, 1500, 900, 0.6f, 0.001f, Wave::Sine});
  return Finished(s, 0.6f);
}

Sound Coin() {
  Sound s = Synth::Silence(0.32f);
  Synth::Tone(s, {0, 0.09f, F(kB5), 0, 0.5f, 0.002f, Wave::Triangle});
  Synth::Tone(s, {0.07f, 0.25f, F(kE6), 0, 0.6f, 0.002f, Wave::Triangle});
  // Twice the frequency is an octave up: a faint overtone on the second note. Both start at 0.07
  // s, before the first note ends at 0.09 s, and stop at 0.32 s, the buffer's length.
  Synth::Tone(s, {0.07f, 0.25f, 2 * F(kE6), 0, 0.12f, 0.002f, Wave::Sine});
  return Finished(s);
}

Sound Kill() {
  Sound s = Synth::Silence(0.28f);
  Synth::Tone(s, {0, 0.25f, 660, 180, 0.5f, 0.002f, Wave::Square});
  Synth::Noise(s, 0, 0.12f, 0.4f, 0.6f, 7);
  return Finished(s);
}

Sound Streak(int level) {  // level 2 … 8: one note more and a tone higher each time
  // Integer division: levels 2 to 4 give three notes, 5 to 7 four and 8 five, as many as `kSteps`
  // holds. A level above 10 would need more steps there.
  const int notes = 2 + (level + 1) / 3;
  const int base = kC5 + 2 * (level - 2);
  static constexpr int kSteps[] = {0, 4, 7, 12, 16};
  const float step = 0.06f;
  // The last note starts one step before `step * notes` and rings 0.18 s, so the extra 0.2 s
  // leaves room for its end.
  Sound s = Synth::Silence(step * float(notes) + 0.2f);
  for (int i = 0; i < notes; ++i) {
    Synth::Tone(s, {step * float(i), 0.18f, F(base + kSteps[i]), 0, 0.5f, 0.003f, Wave::Soft});
    Synth::Tone(s, {step * float(i), 0.12f, 2 * F(base + kSteps[i]), 0, 0.1f, 0.003f, Wave::Triangle});
  }
  return Finished(s);
}

Sound Home() {
  Sound s = Synth::Silence(0.4f);
  Synth::Tone(s, {0, 0.35f, F(kE4), F(kE5), 0.5f, 0.01f, Wave::Triangle});
  Synth::Tone(s, {0.05f, 0.35f, F(kG4), F(kG5), 0.3f, 0.01f, Wave::Sine});
  return Finished(s, 0.8f);
}

Sound Explosion() {
  Sound s = Synth::Silence(0.9f);
  Synth::Noise(s, 0, 0.85f, 0.8f, 0.93f, 12345);
  Synth::Noise(s, 0, 0.15f, 0.3f, 0.5f, 999);
  Synth::Tone(s, {0, 0.5f, 110, 38, 0.7f, 0.003f, Wave::Sine});
  return Finished(s);
}

Sound Celebrate() {
  Sound s = Synth::Silence(1.0f);
  const int run[] = {kC5, kE5, kG5, kC6};
  for (int i = 0; i < 4; ++i) Synth::Tone(s, {0.09f * float(i), 0.6f, F(run[i]), 0, 0.45f, 0.004f, Wave::Soft});
  // Starts at 0.36 s, one 0.09 s step after the run's last note begins. The index wraps, so notes
  // five and six repeat the run's first two, and the last ends at 0.91 s.
  for (int i = 0; i < 6; ++i) Synth::Tone(s, {0.36f + 0.07f * float(i), 0.2f, 2 * F(run[i % 4]), 0, 0.12f, 0.002f, Wave::Sine});
  return Finished(s);
}

Sound Alert() {
  Sound s = Synth::Silence(0.3f);
  Synth::Tone(s, {0, 0.14f, F(kA4 + 12), 0, 0.5f, 0.004f, Wave::Sine});
  Synth::Tone(s, {0.12f, 0.18f, F(kE5), 0, 0.5f, 0.004f, Wave::Sine});
  return Finished(s, 0.7f);
}

// Four chords of two seconds (C, A minor, F, G): a slow pad, a plucked run of eighths and a
// soft bass; notes that ring past the end wrap to the start, so the loop has no seam.
Sound Music() {
  constexpr float kBar = 2.0f, kEighth = 0.25f;
  Sound s = Synth::Silence(4 * kBar);
  // Semitones from A4, with the root first because the bass below takes entry 0. Notes without a
  // constant are reached by an offset: `kA4 - 16` is the F below C4.
  const int chords[4][3] = {{kC4, kE4, kG4}, {kA4 - 12, kC4, kE4}, {kA4 - 16, kA4 - 12, kC4}, {kG4 - 12, kB5 - 24, kE4 - 3}};
  for (int c = 0; c < 4; ++c) {
    const float at = kBar * float(c);
    // Each pad note outlasts its bar by 0.6 s to overlap the next chord. The last bar's, from 6 s
    // to 8.6 s, is what needs the wrapping.
    for (int n = 0; n < 3; ++n) Synth::Tone(s, {at, kBar + 0.6f, F(chords[c][n]), 0, 0.12f, 0.35f, Wave::Soft}, true);
    Synth::Tone(s, {at, kBar, F(chords[c][0] - 12), 0, 0.2f, 0.02f, Wave::Sine}, true);
    static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    // Eight eighths of 0.25 s fill the 2 s bar; each pluck lasts 0.4 s and so rings into the next.
    for (int e = 0; e < 8; ++e)
      Synth::Tone(s, {at + kEighth * float(e), 0.4f, F(chords[c][kPattern[e]] + 12), 0, 0.1f, 0.004f, Wave::Triangle},
                  true);
  }
  return Finished(s, 0.8f);
}
}  // namespace

namespace Sounds {
// "kill" stands at index 0, so "streakN" is at index N - 1.
std::vector<std::string> StreakSoundNames() {
  std::vector<std::string> names{"kill"};
  for (int level = 2; level <= kStreakSounds; ++level) names.push_back("streak" + std::to_string(level));
  return names;
}

void AddTo(MixerAudioService& audio) {
  audio.AddSound("click", Click());
  audio.AddSound("coin", Coin());
  audio.AddSound("kill", Kill());
  for (int level = 2; level <= kStreakSounds; ++level) audio.AddSound("streak" + std::to_string(level), Streak(level));
  audio.AddSound("home", Home());
  audio.AddSound("explosion", Explosion());
  audio.AddSound("celebrate", Celebrate());
  audio.AddSound("alert", Alert());
  audio.AddSound("music", Music());
}
}  // namespace Sounds
