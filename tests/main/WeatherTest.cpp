// Each environment's weather: snow falls down the screen, sand blows across it, pollen drifts.
#include <gtest/gtest.h>

#include "main/Environments.h"
#include "match/MatchFixture.h"
#include "match/Player.h"
#include "platform/render/ParticleSystem.h"

namespace {
using WeatherTest = MatchFixture;

// Switches the running match between environments and reads what that leaves behind in particle
// systems that already exist. The first test samples the camera's Weather system after a second of
// stepping and judges its mean velocity and start colour; the second looks at the dust of a bot
// added before any switch, so a new environment has to reach participants already on the ground.
TEST_F(WeatherTest, EachEnvironmentHasItsOwnWeather) {
  Transform* t = refs.camera->transform().Find("Weather");
  ASSERT_NE(t, nullptr);
  ParticleSystem* ps = t->gameObject().GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  struct Case {
    const char* environment;
    bool (*drifts)(Vec3);
  };
  // The tests work on the mean velocity: in the desert (12, 2) passes, since 12 > 10 and 12 > 4 x
  // 2, while (12, 4) fails against 16.
  const Case cases[] = {
      {"snow", [](Vec3 v) { return v.y < -2 && std::abs(v.x) < std::abs(v.y); }},     // falling
      {"desert", [](Vec3 v) { return std::abs(v.x) > 10 && std::abs(v.x) > 4 * std::abs(v.y); }},  // blown sideways
      {"meadow", [](Vec3 v) { return glm::length(v) < 2 && v.y > 0; }},                 // drifting up, slowly
  };
  std::vector<Color> colours;
  for (const Case& c : cases) {
    Environments::Apply(c.environment);
    StepSeconds(1);
    ASSERT_GT(ps->particleCount(), 10) << c.environment;
    Vec3 mean(0);  // the particles' own headings average out: what is left is the wind
    for (const ParticleSystem::Particle& p : ps->particles()) mean += p.velocity / float(ps->particleCount());
    EXPECT_TRUE(c.drifts(mean)) << c.environment << ": " << mean.x << ", " << mean.y;
    // Compares with the environments already visited, so the first pass checks nothing; alpha is
    // left out of the distance.
    for (const Color& seen : colours) EXPECT_GT(glm::length(Vec3(seen.r - ps->startColor.r, seen.g - ps->startColor.g, seen.b - ps->startColor.b)), 0.1f) << c.environment;
    colours.push_back(ps->startColor);
  }
}

TEST_F(WeatherTest, ParticipantsRaiseTheNewGroundsDust) {
  Player* bot = AddStillBotPlayer({30, 0});
  ASSERT_NE(bot->runningParticle.get(), nullptr);
  for (const char* environment : {"desert", "snow", "meadow"}) {
    Environments::Apply(environment);
    const Color want = Environments::Find(environment).dust;
    EXPECT_EQ(bot->runningParticle->startColor, want) << environment;
  }
}
}  // namespace
