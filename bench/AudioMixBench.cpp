// AudioMix: one callback's worth of sound, 512 stereo frames (10.7 ms at 48 kHz), with the
// mixer's 16 effects all playing, as on SDL's audio thread at the loudest moment of a match.
// The peer is SDL's own SDL_MixAudioFormat adding 16 ready-made 16-bit stereo buffers; ours
// also takes the frame thread's commands and turns float mono into 16-bit stereo.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {
constexpr int kFrames = 512;

Sound Tone(int voice) {
  Sound s;
  s.samples.resize(size_t(Mixer::kSampleRate) * 30);
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = 0.05f * std::sin(float(i) * 0.01f * float(voice + 1));
  return s;
}

void AudioMixVantrel(benchmark::State& state) {
  std::vector<Sound> sounds;
  for (int v = 0; v < Mixer::kMaxVoices; ++v) sounds.push_back(Tone(v));
  Mixer mixer;
  std::vector<int16_t> out(kFrames * Mixer::kChannels);
  for (auto _ : state) {
    if (mixer.PlayingVoices() < Mixer::kMaxVoices) {  // every 30 s of sound, start them again
      for (int v = mixer.PlayingVoices(); v < Mixer::kMaxVoices; ++v) {
        MixerCommand play;
        play.sound = &sounds[size_t(v)];
        mixer.Post(play);
      }
    }
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(AudioMixVantrel)->Name("AudioMix/Vantrel");

void AudioMixSdl(benchmark::State& state) {
  std::vector<std::vector<int16_t>> voices;
  for (int v = 0; v < Mixer::kMaxVoices; ++v) {
    const Sound s = Tone(v);
    std::vector<int16_t> stereo(size_t(kFrames) * 2 * 64);
    for (size_t f = 0; f < stereo.size() / 2; ++f) stereo[2 * f] = stereo[2 * f + 1] = int16_t(s.samples[f] * 32767);
    voices.push_back(std::move(stereo));
  }
  std::vector<int16_t> out(kFrames * 2);
  size_t block = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), int16_t(0));
    const size_t at = (block++ % 64) * kFrames * 2;
    for (const auto& v : voices)
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(v.data() + at), AUDIO_S16SYS,
                         Uint32(out.size() * sizeof(int16_t)), SDL_MIX_MAXVOLUME * 6 / 10);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(AudioMixSdl)->Name("AudioMix/SdlMixAudioFormat");
}  // namespace
