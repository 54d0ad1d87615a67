#include "main/Weather.h"

#include <vector>

#include "looks/Effects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace {
constexpr int kWeatherDrawOrder = 4500;  // over the ground, vehicles and trails; under the HUD
constexpr float kDepth = 5;              // camera-local units in front of the lens
constexpr float kSpread = 26;            // arena units: covers the view at the widest zoom

struct Look {
  float rate, lifetime, speed, size, endSize;
  Vec3 drift;  // camera-local: x right, y up the screen
  Color color;
  int maxParticles;
};

Look LookOf(const std::string& environment) {
  if (environment == "desert")  // fine grains streaking sideways in the wind
    return {170, 1.3f, 1.2f, 0.30f, 1.8f, {17, -2.5f, 0}, {0.74f, 0.54f, 0.30f, 0.9f}, 240};
  if (environment == "meadow")  // pale pollen wandering slowly upwards
    return {22, 6.0f, 0.8f, 0.32f, 0.6f, {0.7f, 0.5f, 0}, {1.0f, 0.95f, 0.55f, 0.85f}, 150};
  return {55, 4.0f, 0.6f, 0.38f, 0.8f, {0.9f, -3.6f, 0}, {1, 1, 1, 0.9f}, 230};  // snowflakes falling
}

std::vector<Ref<ParticleSystem>>& Systems() {
  static std::vector<Ref<ParticleSystem>> systems;
  return systems;
}
}  // namespace

namespace Weather {
GameObject* Attach(Scene& scene, GameObject& camera) {
  GameObject* o = scene.CreateObject("Weather", &camera.transform());
  o->transform().localPosition = {0, 0, kDepth};
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->material = Effects::PuffMaterial();
  ps->drawOrder = kWeatherDrawOrder;
  ps->simulationSpace = ParticleSystem::Space::Local;
  ps->shapeRadius = kSpread;
  ps->colorOverLifetimeEnabled = true;
  Gradient fade;
  fade.colorKeys = {{0, Color::White()}, {1, Color::White()}};
  fade.alphaKeys = {{0, 0}, {0.15f, 1}, {0.8f, 1}, {1, 0}};
  ps->colorOverLifetime = fade;
  ps->SetRandomSeed(7);
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<ParticleSystem>& r) { return !r; });
  systems.push_back(ps);
  return o;
}

void Apply(const std::string& environment) {
  const Look look = LookOf(environment);
  for (Ref<ParticleSystem>& r : Systems()) {
    ParticleSystem* ps = r.get();
    if (!ps) continue;
    ps->rateOverTime = look.rate;
    ps->startLifetime = look.lifetime;
    ps->startSpeed = look.speed;
    ps->startSize = look.size;
    ps->endSizeMultiplier = look.endSize;
    ps->constantVelocity = look.drift;
    ps->startColor = look.color;
    ps->maxParticles = look.maxParticles;
    ps->Clear();  // the last environment's particles go at once
  }
}
}  // namespace Weather
