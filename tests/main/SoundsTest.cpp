// The game's synthesised sounds: every name the game plays is there, audible, within full
// scale, short where it is an effect; the music is an 8-second loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "main/Sounds.h"
#include "platform/audio/MixerAudioService.h"
#include "platform/audio/NullAudioDevice.h"

namespace {
float Peak(const Sound& s) {
  float peak = 0;
  for (const float x : s.samples) peak = std::max(peak, std::abs(x));
  return peak;
}

struct Bank {
  MixerAudioService audio{std::make_unique<NullAudioDevice>()};
  Bank() { Sounds::AddTo(audio); }
};

TEST(Sounds, EveryEffectIsThereAudibleAndShort) {
  Bank bank;
  std::vector<std::string> names = {"click", "coin", "home", "explosion", "celebrate", "alert"};
  for (const std::string& n : Sounds::StreakSoundNames()) names.push_back(n);
  ASSERT_EQ(Sounds::StreakSoundNames().size(), size_t(Sounds::kStreakSounds));
  for (const std::string& name : names) {
    const Sound* s = bank.audio.Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(Peak(*s), 0.3f) << name;
    EXPECT_LE(Peak(*s), 1.0f) << name;
    EXPECT_LT(s->seconds(), 1.5f) << name;
  }
  // Longer streaks sound longer (more notes): the player hears the streak grow.
  EXPECT_GT(bank.audio.Find("streak8")->seconds(), bank.audio.Find("streak2")->seconds());
}

TEST(Sounds, TheMusicIsAnAudibleLoopOfFourBars) {
  Bank bank;
  const Sound* music = bank.audio.Find("music");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->seconds(), 8.0f, 0.01f);
  EXPECT_GT(Peak(*music), 0.5f);
}
}  // namespace
