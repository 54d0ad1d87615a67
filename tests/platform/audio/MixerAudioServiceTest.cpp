// What the mixer makes, read back through the null device: effects and music are audible,
// muted kinds are silent, the loop joins, voices beyond the limit are dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/MixerAudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/storage/LogCapture.h"

namespace {
// Runs a MixerAudioService over a NullAudioDevice, so the tests decide when the mixer works: a
// call on the service is made first, then samples are pulled from the device and checked. What
// comes back is interleaved stereo in int16_t, two values a frame, and the mixer's own counters
// tell how many voices play and how many voices or commands were dropped. Rig bundles the service,
// the device and a few short registered sounds. Two tests leave it out: one posts commands
// straight to a Mixer, and one lets the device mix as Update passes time.
constexpr int kRate = Mixer::kSampleRate;

// The length is cut to whole samples. With every sample equal, one value read from the mix is
// enough to check a product of gains.
Sound Constant(float level, float seconds) {  // a flat clip: its mix is easy to predict
  Sound s;
  s.samples.assign(size_t(seconds * kRate), level);
  return s;
}

Sound Beep(float seconds) {
  Sound s = Synth::Silence(seconds);
  Synth::Tone(s, Note{0, seconds, 880, 0, 0.8f, 0.001f, Wave::Sine});
  return s;
}

// Widening to int comes before abs, so -32768 gives 32768, which an int16_t cannot hold. An empty
// buffer has peak 0.
int Peak(const std::vector<int16_t>& stereo) {
  int peak = 0;
  for (const int16_t s : stereo) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

struct Rig {
  // Not owned: the service holds the device, so this pointer is good only as long as audio lives.
  NullAudioDevice* device;
  std::unique_ptr<MixerAudioService> audio;

  Rig() {
    auto d = std::make_unique<NullAudioDevice>();
    // Taken before the move below, which leaves d null.
    device = d.get();
    audio = std::make_unique<MixerAudioService>(std::move(d));
    audio->AddSound("beep", Beep(0.1f));
    audio->AddSound("flat", Constant(0.5f, 0.1f));
    audio->AddSound("loop", Constant(0.5f, 0.01f));
  }
  // Counts frames, not values, and hands on the device's reference; a test that pulls again while
  // it still needs the samples keeps a copy.
  const std::vector<int16_t>& Pull(float seconds) { return device->Pull(int(seconds * kRate)); }
};

TEST(MixerAudioService, APlayedEffectIsAudibleInTheMixedBufferThenEnds) {
  Rig rig;
  ASSERT_TRUE(rig.audio->HasDevice());
  EXPECT_EQ(Peak(rig.Pull(0.05f)), 0) << "silence before anything plays";

  rig.audio->PlayEffect("beep");
  const std::vector<int16_t> out = rig.Pull(0.05f);
  // Asks for only half of 0.8 × gain × full scale, which leaves room for the tone's fade and for
  // where the samples fall on the wave.
  EXPECT_GT(Peak(out), 32767 * 0.8 * MixerAudioService::kEffectGain * 0.5) << "the beep is in the mix";
  for (size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << "effects sit in the middle";

  rig.Pull(0.06f);  // past the beep's 0.1 s
  EXPECT_EQ(Peak(rig.Pull(0.05f)), 0) << "a finished effect leaves the mix";
  EXPECT_EQ(rig.audio->mixer().PlayingVoices(), 0);
}

TEST(MixerAudioService, VolumeAndMasterVolumeScaleTheMix) {
  Rig rig;
  rig.audio->PlayEffect("flat", 0.5f);
  const int half = rig.Pull(0.01f)[0];
  // Clip level 0.5 times the asked volume 0.5 times the effect gain, in int16 steps; the 2 allows
  // for rounding.
  EXPECT_NEAR(half, 0.5 * 0.5 * MixerAudioService::kEffectGain * 32767, 2);
  rig.audio->SetMasterVolume(0.5f);
  // The new master volume must reach a voice that is already playing: only 0.01 s of the 0.1 s
  // clip was used before this pull.
  EXPECT_NEAR(rig.Pull(0.01f)[0], half / 2, 2);
  rig.audio->PlayEffect("flat", 0.0f);  // nothing to hear: no voice
  // A short pull so that anything posted would be taken up; the one voice counted next is the
  // first clip, 0.021 s into its 0.1 s.
  rig.Pull(0.001f);
  EXPECT_EQ(rig.audio->mixer().PlayingVoices(), 1);
}

TEST(MixerAudioService, EffectsOffSilencesWhatPlaysAndWhatIsAskedFor) {
  Rig rig;
  rig.audio->PlayEffect("beep");
  EXPECT_GT(Peak(rig.Pull(0.01f)), 0);
  rig.audio->SetEffectsOn(false);
  // Only 0.03 s of the 0.1 s beep has passed by the end of this pull, so silence comes from the
  // switch and not from the beep ending.
  EXPECT_EQ(Peak(rig.Pull(0.02f)), 0) << "a playing effect stops";
  rig.audio->PlayEffect("beep");
  rig.audio->PlayOnSource(3, "beep");
  EXPECT_EQ(Peak(rig.Pull(0.05f)), 0) << "new effects are ignored";
  // Twice what the queue holds, with no pull between to empty it: if muted effects were posted,
  // the drop counter would have to rise.
  for (size_t i = 0; i < 2 * Mixer::kQueueSize; ++i) rig.audio->PlayEffect("beep");
  EXPECT_EQ(rig.audio->mixer().DroppedCommands(), 0) << "muted effects cost no queue space";

  rig.audio->SetEffectsOn(true);
  rig.audio->PlayEffect("beep");
  EXPECT_GT(Peak(rig.Pull(0.01f)), 0);
}

TEST(MixerAudioService, MusicLoopsSeamlesslyAndPausesWhileMusicIsOff) {
  Rig rig;
  rig.audio->AddSound("ramp", [] {
    Sound s;  // 100 distinct samples: a loop that restarted anywhere but at 0 would show
    for (int i = 0; i < 100; ++i) s.samples.push_back(float(i) / 100.0f);
    return s;
  }());
  rig.audio->PlayMusic("ramp");
  // 350 frames of a 100-sample loop cross the join three times, at frames 100, 200 and 300; frame
  // 250 must read sample 50, half of k.
  const std::vector<int16_t> out = rig.device->Pull(350);
  const float k = MixerAudioService::kMusicGain * 32767;
  for (int f = 0; f < 350; ++f) ASSERT_NEAR(out[size_t(2 * f)], (f % 100) / 100.0f * k, 1.0) << "frame " << f;

  rig.audio->SetMusicOn(false);
  EXPECT_EQ(Peak(rig.Pull(0.02f)), 0) << "music off is silent";
  rig.audio->PlayMusic("ramp");  // asked for while off: waits for music on
  EXPECT_EQ(Peak(rig.Pull(0.02f)), 0);
  rig.audio->SetMusicOn(true);
  EXPECT_GT(Peak(rig.Pull(0.01f)), 0) << "music on plays the loop again";

  rig.audio->StopMusic();
  EXPECT_EQ(Peak(rig.Pull(0.02f)), 0);
  // Switching music off and on resumes a paused loop, so the same switch must not bring back one
  // that was stopped.
  rig.audio->SetMusicOn(false);
  rig.audio->SetMusicOn(true);
  EXPECT_EQ(Peak(rig.Pull(0.02f)), 0) << "a stopped loop stays stopped";
}

TEST(MixerAudioService, MusicOnResumesTheLoopWhereItPaused) {
  Rig rig;
  Sound ramp;
  // Each sample tells its own position: index 300 holds 0.3.
  for (int i = 0; i < 1000; ++i) ramp.samples.push_back(float(i) / 1000.0f);
  rig.audio->AddSound("ramp", std::move(ramp));
  rig.audio->PlayMusic("ramp");
  rig.device->Pull(300);
  rig.audio->SetMusicOn(false);
  // Frames pulled while music is off must not move the loop on, or the next sample would be 0.5
  // instead of 0.3.
  rig.device->Pull(200);
  rig.audio->SetMusicOn(true);
  const int16_t first = rig.device->Pull(1)[0];
  EXPECT_NEAR(first, 0.3 * MixerAudioService::kMusicGain * 32767, 1.0);
}

TEST(MixerAudioService, VoicesBeyondTheLimitAreDroppedAndTheSumIsClamped) {
  Rig rig;
  rig.audio->SetMasterVolume(1.0f);
  for (int i = 0; i < Mixer::kMaxVoices + 5; ++i) rig.audio->PlayEffect("flat");
  const std::vector<int16_t>& out = rig.Pull(0.01f);
  EXPECT_EQ(rig.audio->mixer().PlayingVoices(), Mixer::kMaxVoices);
  // Exactly 5 also needs a queue with room for all kMaxVoices + 5 requests; one lost there would
  // count as a dropped command, not a dropped voice.
  EXPECT_EQ(rig.audio->mixer().DroppedVoices(), 5);
  // 16 × 0.5 × 0.6 = 4.8 full scale: clamped, never wrapped round to a negative sample.
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 32767; }));
}

TEST(MixerAudioService, ASourcePlaysOneEffectAtATime) {
  Rig rig;
  rig.audio->PlayOnSource(1, "flat");
  rig.audio->PlayOnSource(1, "flat");
  rig.audio->PlayOnSource(2, "flat");
  const int16_t sample = rig.Pull(0.01f)[0];
  // Three requests, two voices: the second on source 1 adds none. Both clips are alike and start
  // together, so the test does not tell whether it restarted the first or was ignored.
  EXPECT_EQ(rig.audio->mixer().PlayingVoices(), 2);
  EXPECT_NEAR(sample, 2 * 0.5 * MixerAudioService::kEffectGain * 32767, 2);
}

// The service already holds back muted effects, so this goes round it to check the mixer's own
// switch. The commands must be taken in the order posted: off first, then play.
TEST(Mixer, EffectsOffHoldsForCommandsPostedStraightToTheMixer) {
  Mixer mixer;
  Sound flat = Constant(0.5f, 0.1f);
  MixerCommand off;
  off.kind = MixerCommand::Kind::SetEffectsOn;
  off.on = false;
  MixerCommand play;
  // The command carries a pointer, so flat has to outlive the Mix call.
  play.sound = &flat;
  mixer.Post(off);
  mixer.Post(play);
  std::vector<int16_t> out(200);
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(Peak(out), 0);
  EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST(MixerAudioService, AFullQueueDropsCommandsWithoutHarm) {
  Rig rig;
  for (size_t i = 0; i < Mixer::kQueueSize + 10; ++i) rig.audio->SetEffectsOn(true);
  // Each call takes a place even though the setting does not change. Exactly 10 dropped also means
  // that setting up the Rig left the queue empty.
  EXPECT_EQ(rig.audio->mixer().DroppedCommands(), 10);
  rig.Pull(0.001f);
  rig.audio->PlayEffect("beep");
  EXPECT_GT(Peak(rig.Pull(0.01f)), 0) << "room again after a mix";
}

TEST(MixerAudioService, AnUnknownNameIsLoggedOnceAndPlaysNothing) {
  LogCapture log;
  Rig rig;
  rig.audio->PlayEffect("nope");
  rig.audio->PlayEffect("nope");
  rig.audio->PlayMusic("nope");
  // Three requests through two different calls give one line, so effects and music share the
  // record of names already reported.
  EXPECT_EQ(log.Count("AUDIO"), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].message.find("nope"), std::string::npos);
  EXPECT_EQ(Peak(rig.Pull(0.02f)), 0);
}

TEST(MixerAudioService, AClockedNullDeviceMixesAsTimePasses) {
  auto d = std::make_unique<NullAudioDevice>(true);
  NullAudioDevice* device = d.get();
  MixerAudioService audio(std::move(d));
  audio.AddSound("flat", Constant(0.5f, 1.0f));
  audio.PlayEffect("flat");
  for (int i = 0; i < 30; ++i) audio.Update(1.0f / 60);
  EXPECT_GT(device->Peak(), 0) << "the frames' time was mixed";
  EXPECT_EQ(audio.mixer().PlayingVoices(), 1) << "half a second of a one-second sound";
  // 30 + 31 updates make 61/60 s, just past the end of the one-second clip.
  for (int i = 0; i < 31; ++i) audio.Update(1.0f / 60);
  EXPECT_EQ(audio.mixer().PlayingVoices(), 0);
}

TEST(MixerAudioService, WithoutADeviceEveryCallIsSilentAndSafe) {
  // A device that refuses to start, which leaves the service without anyone to run its mixer.
  struct Broken : AudioDevice {
    bool Start(Mixer&) override { return false; }
    void Stop() override {}
  };
  MixerAudioService audio(std::make_unique<Broken>());
  audio.AddSound("flat", Constant(0.5f, 0.1f));
  EXPECT_FALSE(audio.HasDevice());
  audio.PlayEffect("flat");
  audio.PlayMusic("flat");
  audio.SetEffectsOn(false);
  audio.Update(0.1f);
  EXPECT_EQ(audio.mixer().DroppedCommands(), 0) << "nothing is queued for a mixer nobody runs";
}
}  // namespace
