// CPU particles stepped in a scene: emission, lifetime, stop and restart, the automatic
// deactivation pooled effects rely on, and colour over lifetime in the drawn quads.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
// Steps particle systems in a plain scene without a graphics backend and checks how many particles
// live, where they are and what quads they produce. Make hands out a system on an inactive object;
// the test finishes the settings, activates the object and then advances time with Run or Step.
// The long default lifetime makes the particle count equal the number emitted unless a test
// shortens it. The scene lasts for one test, while Time::timeScale is global and has to be put
// back.
class ParticleSystemTest : public ::testing::Test {
protected:
  ParticleSystem* Make(bool playOnAwake = true) {
    GameObject* o = scene.CreateObject("fx");
    // Configure before it goes live: AddComponent on a live object enables it at once.
    o->SetActive(false);
    ParticleSystem* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    ps->looping = false;
    return ps;
  }
  void Run(float seconds, float step = 0.05f) {
    // The small slack absorbs rounding in the summed time: eight steps of 0.05 may add up to just
    // under 0.4, which would otherwise cause a ninth. A length that is not a multiple of the step
    // is rounded up.
    for (float t = 0; t < seconds - 1e-4f; t += step) scene.Step(step);
  }
  Scene scene;
};
}  // namespace

TEST_F(ParticleSystemTest, RateAndBurstsEmitOverTheCycle) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    bool looping;
    float seconds;
    int want;
  };
  // With a cycle of one second, 2.25 looping seconds reach the burst at 0, 1 and 2 and the other
  // at 0.5 and 1.5, hence 9 + 8 = 17. A burst due exactly at the end of the run is counted.
  const Case cases[] = {
      {"rate only", 20, {}, false, 0.5f, 10},
      {"rate stops with the cycle", 20, {}, false, 2.0f, 20},
      {"bursts at their times", 0, {{0, 3}, {0.5f, 4}}, false, 0.25f, 3},
      {"both bursts", 0, {{0, 3}, {0.5f, 4}}, false, 0.5f, 7},
      {"looping repeats the bursts", 0, {{0, 3}, {0.5f, 4}}, true, 2.25f, 3 * 3 + 4 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = Make();
    ps->rateOverTime = c.rate;
    ps->bursts = c.bursts;
    ps->looping = c.looping;
    ps->duration = 1;
    ps->gameObject().SetActive(true);
    Run(c.seconds, 0.25f);  // steps exact in binary, so cycle ends fall on a step
    EXPECT_EQ(ps->particleCount(), c.want);
    // The cases share one scene, so the finished system is removed before the next is made.
    scene.Destroy(&ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, ParticlesMoveAndDieAfterTheirLifetime) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0, 6}};
  ps->duration = 0.1f;
  ps->startLifetime = 0.5f;
  ps->startSpeed = 4;
  ps->maxParticles = 4;
  ps->gameObject().transform().localPosition = {10, 0, 0};
  ps->gameObject().SetActive(true);
  scene.Step(0.1f);
  ASSERT_EQ(ps->particleCount(), 4) << "capped at maxParticles";
  // Particles have age 0 after the step that emits them, so they are now about 0.2 old and 0.8
  // from the object.
  Run(0.2f);
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(glm::length(Vec2(p.position)), 4 * p.age, 1e-3) << "local space: from the object, outwards";
    EXPECT_EQ(p.position.z, 0);
  }
  // This brings the age to about 0.55, past the lifetime of 0.5, and the cycle of 0.1 ended long
  // ago.
  Run(0.35f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopActionDisableDeactivatesOnceEverythingIsOver) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0, 5}};
  ps->duration = 0.2f;
  ps->startLifetime = 0.5f;
  ps->stopAction = ParticleSystem::StopAction::Disable;
  ps->gameObject().SetActive(true);
  // The cycle ends at 0.2, but the particles from the first step are only about 0.35 old, so the
  // object has to stay active.
  Run(0.4f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->gameObject().activeSelf()) << "its particles still live";
  // At an age of about 0.65 the last particle is gone and the stop action can fire.
  Run(0.3f);
  EXPECT_FALSE(ps->gameObject().activeSelf());

  // Taken from the pool again: it plays anew.
  ps->gameObject().SetActive(true);
  scene.Step(0.05f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->gameObject().activeSelf());

  // Without playing, the stop action never fires.
  ParticleSystem* idle = Make(false);
  idle->stopAction = ParticleSystem::StopAction::Disable;
  idle->gameObject().SetActive(true);
  Run(0.5f);
  EXPECT_TRUE(idle->gameObject().activeSelf());
}

TEST_F(ParticleSystemTest, StopPlayRestartAndFrozenTime) {
  ParticleSystem* ps = Make(false);
  ps->rateOverTime = 10;
  ps->looping = true;
  ps->gameObject().SetActive(true);
  Run(0.5f, 0.25f);
  EXPECT_EQ(ps->particleCount(), 0) << "not playing on awake";
  ps->Play();
  Run(0.5f, 0.25f);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Stop();
  Run(0.5f, 0.25f);
  EXPECT_EQ(ps->particleCount(), 5) << "stopping keeps living particles";
  ps->Restart();
  // Restart drops the five old particles at once; new ones need a step in which time passes.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  Time::timeScale = 0;
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 0) << "a frozen game freezes its effects";
  // Left at 0, the static time scale would freeze the tests that run after this one.
  Time::timeScale = 1;
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto positions = [&](uint64_t seed) {
    ParticleSystem* ps = Make();
    // The seed is set before activation, since activation starts the playing that draws random
    // numbers.
    ps->SetRandomSeed(seed);
    ps->bursts = {{0, 8}};
    // A radius spreads the starting points, so different seeds give different positions from the
    // first step.
    ps->shapeRadius = 2;
    ps->gameObject().SetActive(true);
    scene.Step(0.1f);
    std::vector<Vec3> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    scene.Destroy(&ps->gameObject());
    return out;
  };
  EXPECT_EQ(positions(42), positions(42));
  EXPECT_NE(positions(42), positions(43));
}

TEST(GradientTest, EvaluatesColourAndAlphaKeysApart) {
  // The explosion's gradient: one colour; alpha 1 until 0.75, then down to 0 at 1.
  Gradient g;
  g.colorKeys = {{0, {1, 0.5f, 0, 1}}, {1, {1, 0.5f, 0, 1}}};
  g.alphaKeys = {{0, 1}, {0.75f, 1}, {1, 0}};
  EXPECT_FLOAT_EQ(g.Evaluate(0.5f).a, 1);
  // 0.875 is halfway between the keys at 0.75 and 1, so alpha is halfway from 1 to 0. Past the
  // last key its value is held.
  EXPECT_FLOAT_EQ(g.Evaluate(0.875f).a, 0.5f);
  EXPECT_FLOAT_EQ(g.Evaluate(2).a, 0);
  EXPECT_FLOAT_EQ(g.Evaluate(0.9f).g, 0.5f);
  Gradient ramp;
  ramp.colorKeys = {{0.2f, {0, 0, 0, 1}}, {0.6f, {1, 1, 1, 1}}};
  EXPECT_FLOAT_EQ(ramp.Evaluate(0).r, 0);
  // 0.4 is halfway from 0.2 to 0.6; outside that range the nearest key's colour holds.
  EXPECT_FLOAT_EQ(ramp.Evaluate(0.4f).r, 0.5f);
  EXPECT_FLOAT_EQ(ramp.Evaluate(1).r, 1);
  EXPECT_FLOAT_EQ(ramp.Evaluate(0.4f).a, 1) << "no alpha keys: opaque";
}

TEST_F(ParticleSystemTest, QuadsCarryColourOverLifetimeAndTint) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0, 1}};
  ps->startSpeed = 0;
  ps->startLifetime = 1;
  ps->startSize = 2;
  ps->startColor = {1, 1, 1, 1};
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime.colorKeys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
  PropertyBlock tint;
  tint.SetColor("_Color", {1, 1, 1, 0.5f});
  ps->SetPropertyBlock(tint);
  ps->gameObject().SetActive(true);
  Run(0.75f, 0.25f);  // emitted in the first step, half its lifetime old after the third
  DrawList list;
  GeometrySink sink(list);
  ps->AppendGeometry(RenderView{}, DrawItem{}, sink);
  sink.Close();
  ASSERT_EQ(list.vertices.size(), 4u);
  const Color c = UnpackColor(list.vertices[0].rgba);
  // Half of red to blue is (0.5, 0, 0.5), and the tint halves alpha. The tolerance leaves room for
  // the packed colour's rounding.
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.5f, 0.01f);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  // Vertices 0 and 2 are opposite corners, so a square of side 2 puts them about 2.83 apart.
  EXPECT_FLOAT_EQ(glm::distance(list.vertices[0].position, list.vertices[2].position), 2 * std::sqrt(2.0f));
}
