/*
 * Builds the particle objects of a match in code, each from a fresh scene object, a particle
 * system and a material shared through a function-local static. Looping effects follow a vehicle
 * and wait to be started; one-shot effects emit a single burst at time 0 and disable their object
 * when done, so they can be activated again. The dust colour is the one piece of changeable state,
 * and it is read when a running effect is made.
 */
#include "looks/Effects.h"

#include <algorithm>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

namespace {
const Vec3 kRear{0, -1.0f, -0.15f};  // behind a vehicle, a little above the ground

std::shared_ptr<Material> Textured(std::shared_ptr<Texture> texture, BlendMode blend) {
  auto m = std::make_shared<Material>(ShaderKind::Textured, Color::White());
  m->texture = std::move(texture);
  m->blend = blend;
  return m;
}

// Made on first use and then shared, so a change to this material shows in every effect that draws
// with it.
const std::shared_ptr<Material>& ChipMaterial() {
  static const auto m = Textured(Sprites::Chip(), BlendMode::Alpha);
  return m;
}
const std::shared_ptr<Material>& SparkMaterial() {
  static const auto m = Textured(Sprites::Spark(), BlendMode::Additive);
  return m;
}

// Fades in quickly, holds, fades out: the alpha of most effects over their life.
Gradient Fade(Color color, float holdUntil) {
  // Key times are fractions of a particle's life, so holdUntil has to lie between 0.08 and 1 to
  // keep them in order. With 0.35 and a life of 0.75 s, alpha is full from 0.06 s to about 0.26 s,
  // then falls to 0 at 0.75 s.
  Gradient g;
  g.colorKeys = {{0, color}, {1, color}};
  g.alphaKeys = {{0, 0}, {0.08f, 1}, {holdUntil, 1}, {1, 0}};
  return g;
}

ParticleSystem* AddSystem(GameObject& o, const std::shared_ptr<Material>& material, int drawOrder) {
  auto* ps = o.AddComponent<ParticleSystem>();
  ps->material = material;
  ps->drawOrder = drawOrder;
  return ps;
}
Color g_dust{0.96f, 0.98f, 1.0f, 0.85f};  // the snow's, until an environment is applied
}  // namespace

namespace Effects {
void SetDustColor(Color dust) { g_dust = dust; }
Color DustColor() { return g_dust; }

const std::shared_ptr<Material>& PuffMaterial() {
  static const auto m = Textured(Sprites::Puff(), BlendMode::Alpha);
  return m;
}

GameObject* MakeRunningEffect(Scene& scene, Transform* parent) {
  GameObject* holder = scene.CreateObject("RunningEffect", parent);
  GameObject* o = scene.CreateObject("Dust", &holder->transform());
  o->transform().localPosition = kRear;
  ParticleSystem* ps = AddSystem(*o, Effects::PuffMaterial(), kGroundDrawOrder);
  // World space leaves the puffs where they were emitted while the vehicle drives on; in local
  // space they would travel with it.
  ps->simulationSpace = ParticleSystem::Space::World;
  ps->playOnAwake = false;
  ps->rateOverTime = 22;
  ps->startLifetime = 0.75f;
  ps->startSpeed = 0.7f;
  ps->startSize = 0.55f;
  ps->endSizeMultiplier = 2.6f;
  ps->shapeRadius = 0.3f;
  // At 22 puffs a second living 0.75 s, about 17 are alive at once, so the cap is not reached in
  // steady running.
  ps->maxParticles = 40;
  // Copied here: a later SetDustColor does not recolour this effect. The white fade below shapes
  // only the alpha and leaves the tint to this colour.
  ps->startColor = DustColor();
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Fade(Color::White(), 0.35f);
  return holder;
}

GameObject* MakeZoneParticles(Scene& scene, Transform* parent) {
  GameObject* o = scene.CreateObject("ZoneParticles", parent);
  o->transform().localPosition = kRear;
  ParticleSystem* ps = AddSystem(*o, ChipMaterial(), kGroundDrawOrder);
  ps->simulationSpace = ParticleSystem::Space::World;
  ps->playOnAwake = false;
  ps->rateOverTime = 30;
  ps->startLifetime = 0.5f;
  // Faster, smaller and shorter-lived than the dust, and shrinking to 0.35 of the start size
  // instead of growing, so it reads as debris.
  ps->startSpeed = 3.2f;
  ps->startSize = 0.34f;
  ps->endSizeMultiplier = 0.35f;
  ps->shapeRadius = 0.35f;
  ps->maxParticles = 40;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Fade(Color::White(), 0.6f);
  return o;
}

GameObject* MakeExplosion(Scene& scene) {
  GameObject* o = scene.CreateObject("DestroyFX");
  o->transform().localPosition = {0, 0, -0.4f};
  ParticleSystem* chips = AddSystem(*o, ChipMaterial(), kGroundDrawOrder);
  chips->looping = false;
  chips->playOnAwake = false;  // the match moves it to the wreck, then restarts it
  chips->duration = 0.1f;
  // With no continuous rate, the burst of 34 at time 0 is all that is emitted.
  chips->rateOverTime = 0;
  chips->bursts = {{0, 34}};
  chips->startLifetime = 0.75f;
  chips->startSpeed = 8;
  chips->startSize = 0.65f;
  chips->endSizeMultiplier = 0.2f;
  chips->shapeRadius = 1.1f;  // chips set off from all over the wreck: a spread, not a ring
  // Disabling this root object takes the smoke and flash children with it. The chips live longest
  // (0.75 s against 0.7 s and 0.32 s), so when all start together neither child is cut short.
  chips->stopAction = ParticleSystem::StopAction::Disable;

  // Smoke and flash play whenever the pool activates the effect, which is where it explodes.
  GameObject* smokeObject = scene.CreateObject("Smoke", &o->transform());
  ParticleSystem* smoke = AddSystem(*smokeObject, Effects::PuffMaterial(), kGroundDrawOrder);
  smoke->looping = false;
  smoke->duration = 0.1f;
  smoke->rateOverTime = 0;
  smoke->bursts = {{0, 12}};
  smoke->startLifetime = 0.7f;
  smoke->startSpeed = 2.4f;
  smoke->startSize = 1.3f;
  smoke->endSizeMultiplier = 2.2f;
  smoke->shapeRadius = 0.5f;
  smoke->startColor = {0.35f, 0.35f, 0.38f, 0.7f};
  smoke->colorOverLifetimeEnabled = true;
  smoke->colorOverLifetime = Fade(Color::White(), 0.3f);

  GameObject* flashObject = scene.CreateObject("Flash", &o->transform());
  // Additive sparks have no alpha fade here; they vanish by shrinking from 1.6 to 0.48 within 0.32
  // s.
  ParticleSystem* flash = AddSystem(*flashObject, SparkMaterial(), kFlashDrawOrder);
  flash->looping = false;
  flash->duration = 0.1f;
  flash->rateOverTime = 0;
  flash->bursts = {{0, 7}};
  flash->startLifetime = 0.32f;
  flash->startSpeed = 4.5f;
  flash->startSize = 1.6f;
  flash->endSizeMultiplier = 0.3f;
  flash->startColor = {1.0f, 0.85f, 0.45f, 1};
  return o;
}

GameObject* MakeEmoji(Scene& scene, EmojiKind kind) {
  GameObject* o = scene.CreateObject("Emoji");
  static const std::shared_ptr<Material> material = Textured(Sprites::EmojiAtlas(), BlendMode::Alpha);  // all faces batch
  ParticleSystem* ps = AddSystem(*o, material, kEmojiDrawOrder);
  // Picks the face by writing its atlas rectangle into this system's own uv range, which is what
  // lets every kind share one material.
  Sprites::EmojiCell(kind, ps->uvMin, ps->uvMax);
  ps->looping = false;
  ps->duration = 1.4f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 1}};
  ps->startLifetime = 1.4f;
  // No speed and a single particle: the face stays in place, growing from 0.75 to about 1.01 over
  // its 1.4 s, and starts to fade at 1.12 s.
  ps->startSpeed = 0;
  ps->startSize = 0.75f;
  ps->endSizeMultiplier = 1.35f;
  ps->maxParticles = 1;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Fade(Color::White(), 0.8f);
  ps->stopAction = ParticleSystem::StopAction::Disable;  // shown again by activating it
  return o;
}

Template EmojiTemplate(EmojiKind kind) {
  // The kind is captured by value, so the template stays valid after this call returns.
  return [kind](Scene& s) { return MakeEmoji(s, kind); };
}
}  // namespace Effects
