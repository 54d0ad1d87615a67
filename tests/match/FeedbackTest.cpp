// What a match asks of the speaker and the vibrator: explosions and coins heard by distance
// from the human, one streak sound at a time by streak length, and the vibration of each
// moment (hit, kill, death, coming home).
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/CollectAbleObject.h"
#include "match/CollectObjectManager.h"
#include "match/MatchFeedback.h"
#include "platform/services/LocalVibrationService.h"
#include "platform/services/Services.h"

namespace {
// Keeps every effect request in call order instead of making a sound, so a test can read back what
// was asked and how loud. Music and the on/off switches do nothing here: an effect asked for after
// SetEffectsOn(false) would still be recorded.
class RecordingAudio : public AudioService {
public:
  struct Play {
    std::string name;
    float volume;
    // 0 for PlayEffect, otherwise the source number the caller passed.
    int source;
  };
  void PlayEffect(std::string_view name, float volume) override { plays.push_back({std::string(name), volume, 0}); }
  void PlayOnSource(int source, std::string_view name, float volume) override {
    plays.push_back({std::string(name), volume, source});
  }
  void PlayMusic(std::string_view) override {}
  void StopMusic() override {}
  void SetEffectsOn(bool) override {}
  void SetMusicOn(bool) override {}

  // Returns copies, so a result stays usable after `plays` is cleared.
  std::vector<Play> Named(const std::string& name) const {
    std::vector<Play> found;
    for (const Play& p : plays)
      if (p.name == name) found.push_back(p);
    return found;
  }
  std::vector<Play> plays;
};

class FeedbackTest : public MatchFixture {
public:
  // Runs before the scene is built, so the game finds these two services from its first frame.
  // Services owns them; the plain pointers kept here are only for reading and are valid until
  // Reset.
  void BeforeScene() override {
    audio = Services::Install(std::make_unique<RecordingAudio>());
    vibration = Services::Install(std::make_unique<LocalVibrationService>());
  }
  // The scene goes first, so objects being destroyed can still reach the services; after Reset
  // both pointers are dangling.
  void TearDown() override {
    MatchFixture::TearDown();
    Services::Reset();
  }
  // Frozen after landing, so distances measured from the human stay true while later frames run.
  Player* Human() {
    Player* human = StartMatchAndLand();
    Freeze(human);
    return human;
  }
  Vec2 At(Player* p) { return Vec2(p->transform().position()); }
  // Counts add up over the whole test and are not cleared between steps, so each expectation below
  // is a running total.
  int Vibrations(VibrationKind kind) const { return vibration->Count(kind); }

  RecordingAudio* audio = nullptr;
  LocalVibrationService* vibration = nullptr;
};

struct HearingCase {
  std::string name;
  float distance;  // from the human, arena units
  bool heard;
  float volume;
};

const HearingCase kHearingCases[] = {
    {"Near", 10, true, 0.75f},
    {"HalfWay", 20, true, 0.5f},
    {"AtTheEdge", 38, true, 0.05f},
    {"FortyOrMoreIsSilent", 40, false, 0},
    {"FarAway", 60, false, 0},
};

class HearingTest : public FeedbackTest, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(HearingTest, AnExplosionIsHeardByItsDistanceFromTheHuman) {
  const HearingCase& c = GetParam();
  Player* human = Human();
  // The killer stands 70 units away, beyond hearing, so nothing at its place can add to the count.
  Player* killer = AddStillBotPlayer(At(human) + Vec2(0, 70));
  Player* bot = AddStillBotPlayer(At(human) + Vec2(c.distance, 0));
  // The creation frame ran before the bot was frozen and could have moved it, so its place is set
  // again to make the distance exact.
  bot->transform().SetPosition(Vec3(At(human) + Vec2(c.distance, 0), 0));
  audio->plays.clear();
  bot->_killer = killer;
  bot->Die();
  const auto booms = audio->Named("explosion");
  // A fatal check, because booms[0] is read next and must exist.
  ASSERT_EQ(booms.size(), c.heard ? 1u : 0u);
  if (c.heard) {
    EXPECT_NEAR(booms[0].volume, c.volume, 1e-3);
  }
}

TEST_P(HearingTest, ACoinIsHeardByItsDistanceWhoeverCollectsIt) {
  const HearingCase& c = GetParam();
  Player* human = Human();
  // The bot's circle has radius 3 and its centre is 6 units from the coin, so the coin lies
  // outside it during the next frame and is collected only by the direct call.
  Player* bot = AddStillBotPlayer(At(human) + Vec2(c.distance, 0) - Vec2(6, 0));
  GameObject* coin = scene->Instantiate(game->collectManager->lstObject.front());
  coin->transform().SetPosition(Vec3(At(human) + Vec2(c.distance, 0), 0));
  Step(1);
  audio->plays.clear();
  coin->GetComponent<CollectAbleObject>()->collected(bot);  // a bot's territory: no pay, still a sound
  const auto clinks = audio->Named("coin");
  ASSERT_EQ(clinks.size(), c.heard ? 1u : 0u);
  if (c.heard) {
    EXPECT_NEAR(clinks[0].volume, c.volume, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, HearingTest, ::testing::ValuesIn(kHearingCases),
                         [](const auto& info) { return info.param.name; });

// Play is not called, so there is no running match: a death and a coin that would be heard in a
// match ask for neither sound nor vibration.
TEST_F(FeedbackTest, OnTheHomeScreenNothingIsHeard) {
  Player* killer = AddStillBotPlayer({60, 0});
  Player* bot = AddStillBotPlayer({-30, 0});
  GameObject* coin = scene->Instantiate(game->collectManager->lstObject.front());
  coin->transform().SetPosition(Vec3(-30, 0, 0));
  Step(1);
  audio->plays.clear();
  bot->_killer = killer;
  bot->Die();
  coin->GetComponent<CollectAbleObject>()->collected(killer);
  EXPECT_TRUE(audio->plays.empty());
  EXPECT_EQ(Vibrations(VibrationKind::Default) + Vibrations(VibrationKind::Medium) + Vibrations(VibrationKind::Strong), 0);
}

TEST_F(FeedbackTest, EachKillOfAStreakPlaysItsSoundOnOneSourceAndVibrates) {
  Player* human = Human();
  audio->plays.clear();
  // Entry k belongs to kill k + 1. A streak of n plays "streak" + n from 2 up to 8; kills 9 and 10
  // repeat the eighth sound.
  const std::vector<std::string> expected = {"", "streak2", "streak3", "streak4", "streak5",
                                             "streak6", "streak7", "streak8", "streak8", "streak8"};
  for (size_t k = 0; k < expected.size(); ++k) {
    audio->plays.clear();
    // Raising the count by one is enough to report a kill, so no victim is needed. No frames run
    // between the kills, so the streak cannot time out.
    human->SetKillCount(human->_killCount + 1);
    if (expected[k].empty()) {
      EXPECT_TRUE(audio->plays.empty()) << "a single kill has no streak sound";
    } else {
      ASSERT_EQ(audio->plays.size(), 1u) << "kill " << k + 1;
      EXPECT_EQ(audio->plays[0].name, expected[k]) << "kill " << k + 1;
      EXPECT_EQ(audio->plays[0].source, MatchFeedback::kStreakSource) << "one streak sound at a time";
    }
  }
  EXPECT_EQ(Vibrations(VibrationKind::Default), int(expected.size())) << "every kill vibrates";
}

TEST_F(FeedbackTest, WithoutStreakSoundsAStreakIsSilent) {
  Player* human = Human();
  // Emptied once the match is running. Three kills reach lengths 2 and 3, which would otherwise
  // each play a sound.
  registry().lstSkillAudio.clear();
  audio->plays.clear();
  for (int k = 0; k < 3; ++k) human->SetKillCount(human->_killCount + 1);
  EXPECT_TRUE(audio->plays.empty());
}

TEST_F(FeedbackTest, HitsVibrateStrongForTheHumanAndMediumForItsVictims) {
  Player* human = Human();
  Player* botA = AddStillBotPlayer(At(human) + Vec2(30, 0));
  Player* botB = AddStillBotPlayer(At(human) + Vec2(-30, 0));

  // The object is the one hit and the argument is the one who hits: botB->Hit(human) means the
  // human hit botB.
  botA->Hit(botB);
  EXPECT_EQ(Vibrations(VibrationKind::Medium) + Vibrations(VibrationKind::Strong), 0) << "bots among themselves";
  botB->Hit(human);
  EXPECT_EQ(Vibrations(VibrationKind::Medium), 1) << "the human hit a bot";
  human->Hit(botA);
  EXPECT_EQ(Vibrations(VibrationKind::Strong), 1) << "the human was hit";
  human->Hit(botA);
  EXPECT_EQ(Vibrations(VibrationKind::Strong), 1) << "a burning trail is not hit again";
}

TEST_F(FeedbackTest, NothingVibratesWithVibrationSwitchedOff) {
  Player* human = Human();
  Player* bot = AddStillBotPlayer(At(human) + Vec2(30, 0));
  // SetVibration flips the setting and returns the new state, so false shows that it was on before
  // and is off now.
  ASSERT_FALSE(game->SetVibration()) << "the setting starts on";
  bot->Hit(human);
  human->Hit(bot);
  EXPECT_EQ(Vibrations(VibrationKind::Medium) + Vibrations(VibrationKind::Strong), 0);
}

TEST_F(FeedbackTest, ComingHomeVibratesForTheHumanOnly) {
  Player* human = Human();
  Player* bot = AddStillBotPlayer(At(human) + Vec2(30, 0));
  // Both come home in the same way, so a total of 1 at the end means that just one of them
  // vibrated.
  for (Player* p : {bot, human}) {
    SetTrail(p, StraightTrail(At(p) + Vec2(4, 0), 6));
    p->_isBurning = true;  // home in time: the trip ends without a capture
    p->OnZoneEnter();
  }
  EXPECT_EQ(Vibrations(VibrationKind::Medium), 1);
}

TEST_F(FeedbackTest, TheHumansDeathVibratesAndIsHeardAtFullVolume) {
  Player* human = Human();
  Player* bot = AddStillBotPlayer(At(human) + Vec2(30, 0));
  audio->plays.clear();
  human->_killer = bot;
  human->Die();
  EXPECT_EQ(Vibrations(VibrationKind::Default), 1);
  const auto booms = audio->Named("explosion");
  ASSERT_EQ(booms.size(), 1u);
  // The human is at distance 0 from itself: 1 - 0 / 40 = 1.
  EXPECT_FLOAT_EQ(booms[0].volume, 1.0f);
}
}  // namespace
