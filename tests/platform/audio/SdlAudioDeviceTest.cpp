// The SDL device end to end on SDL's own audio thread (its "dummy" driver: a sound card that
// plays into nothing at real speed), and a machine where no audio driver works.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/audio/MixerAudioService.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/storage/LogCapture.h"

using namespace std::chrono_literals;

namespace {
// Plays flat clips through MixerAudioService on a real SdlAudioDevice, whose mixing runs on SDL's
// thread, so results are waited for with WaitFor instead of pulled. The driver is picked through
// an environment variable set before the service is built and cleared at the end, because it holds
// for the whole process.
Sound Flat(float seconds) {
  Sound s;
  s.samples.assign(size_t(seconds * Mixer::kSampleRate), 0.5f);
  return s;
}

template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit) {
  for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < limit;) {
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  // One last look after the deadline, for a condition that came true during the final sleep.
  return done();
}

TEST(SdlAudioDevice, SdlsAudioThreadMixesWhatTheFrameThreadPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudioService audio(std::make_unique<SdlAudioDevice>());
  ASSERT_TRUE(audio.HasDevice()) << SDL_GetError();
  audio.AddSound("flat", Flat(0.2f));
  audio.PlayEffect("flat");
  // The voice lasts 0.2 s and is looked for every 2 ms, so the count of 1 is hard to miss.
  EXPECT_TRUE(WaitFor([&] { return audio.mixer().PlayingVoices() == 1; }, 1000ms)) << "the callback took the effect";
  EXPECT_TRUE(WaitFor([&] { return audio.mixer().PlayingVoices() == 0; }, 2000ms)) << "and played it to its end";
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, WithoutAnyAudioTheGameSaysSoOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  MixerAudioService audio(std::make_unique<SdlAudioDevice>());
  audio.AddSound("flat", Flat(0.1f));
  EXPECT_FALSE(audio.HasDevice());
  for (int i = 0; i < 5; ++i) audio.PlayEffect("flat");
  audio.PlayMusic("flat");
  audio.Update(1.0f / 60);
  // Five effects and a music request add nothing to the one line.
  EXPECT_EQ(log.Count("AUDIO"), 1);
  unsetenv("SDL_AUDIODRIVER");
}
}  // namespace
