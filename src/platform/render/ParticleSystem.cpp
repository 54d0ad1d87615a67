/*
 * Simulates particles on the CPU and writes each as a camera-facing quad. LateUpdate passes the
 * frame time to Simulate, which ages and moves the living, then emits by rate and bursts, then
 * applies the stop action; AppendGeometry only reads the result. Positions are kept in world or
 * local space by simulationSpace, so Emit applies the transform in the first case and
 * AppendGeometry in the second.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
uint64_t g_seedCounter = 0;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleSystem::ParticleSystem() : _random(g_seedCounter += kGolden) {}

const Material& ParticleSystem::defaultMaterial() const {
  static const std::shared_ptr<Material> soft = [] {
    auto m = std::make_shared<Material>(ShaderKind::Textured, Color::White());
    m->texture = Texture::Disc(64);
    return m;
  }();
  return *soft;
}

float ParticleSystem::NextFloat() {
  // splitmix64: small, fast and the same on every platform.
  uint64_t z = (_random += kGolden);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result is at least 0 and never reaches 1.
  return float(z >> 40) / float(1ull << 24);
}

void ParticleSystem::Play() {
  // A running system keeps its clock; a stopped one starts a new cycle beside particles still
  // alive.
  if (_playing) return;
  _playing = true;
  _stopActionArmed = true;
  _time = 0;
  _emitCarry = 0;
  _nextBurst = 0;
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Restart() {
  Clear();
  // Play returns at once while _playing is set, so it is cleared first.
  _playing = false;
  Play();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Restart();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime); }

void ParticleSystem::Emit(int count) {
  const float scale = transform().lossyScale().x;
  const bool world = simulationSpace == Space::World;
  const glm::mat4 toWorld = world ? transform().LocalToWorld() : glm::mat4(1);
  const float s = world ? std::abs(scale) : 1.0f;  // local particles get the scale when drawn
  for (int i = 0; i < count && int(_particles.size()) < std::max(0, maxParticles); ++i) {
    const float angle = NextFloat() * 6.2831853f;
    const Vec3 dir(std::cos(angle), std::sin(angle), 0);
    Particle p{};
    p.position = dir * (shapeRadius * NextFloat());
    p.velocity = dir * startSpeed + constantVelocity;
    if (world) {
      p.position = Vec3(toWorld * glm::vec4(p.position, 1));
      // w = 0 leaves out the translation: a velocity is rotated and scaled, not moved.
      p.velocity = Vec3(toWorld * glm::vec4(p.velocity, 0));
    }
    p.age = 0;
    // Keeps age / lifetime in AppendGeometry from dividing by zero.
    p.lifetime = std::max(1e-3f, startLifetime);
    p.size = startSize * s;
    p.color = startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) return;
  {  // Age, move and retire
    for (size_t i = 0; i < _particles.size();) {
      Particle& p = _particles[i];
      p.age += dt;
      if (p.age >= p.lifetime) {
        // The last particle fills the gap and i stays put, so that one is aged next; order is not
        // kept.
        p = _particles.back();
        _particles.pop_back();
        continue;
      }
      p.position += p.velocity * dt;
      ++i;
    }
  }
  if (_playing) {  // Emit for this step of the cycle, then wrap or finish it
    // Bursts are taken in list order up to this time, so they must be sorted by time.
    const float end = _time + dt;
    // The fraction carries over: a rate of 25 with dt 0.1 gives 2.5, so 2 are emitted now and 3
    // next step.
    _emitCarry += rateOverTime * dt;
    const int due = int(_emitCarry);
    _emitCarry -= float(due);
    Emit(due);
    while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= std::min(end, duration)) Emit(bursts[_nextBurst++].count);
    _time = end;
    if (_time >= duration) {
      if (looping && duration > 0) {
        // With duration 2, a step from 1.9 to 2.2 wraps to 0.2, and bursts due by 0.2 fire in this
        // same step.
        _time = std::fmod(_time, duration);
        _nextBurst = 0;
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _time) Emit(bursts[_nextBurst++].count);
      } else {
        _playing = false;
      }
    }
  }
  if (_stopActionArmed && !IsAlive() && stopAction != StopAction::None) {
    // Disarmed before acting, so the action runs once until Play arms it again.
    _stopActionArmed = false;
    if (stopAction == StopAction::Disable)
      gameObject().SetActive(false);
    else
      scene().Destroy(&gameObject());
  }
}

void ParticleSystem::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  if (_particles.empty()) return;
  const bool local = simulationSpace == Space::Local;
  const glm::mat4 toWorld = local ? transform().LocalToWorld() : glm::mat4(1);
  const float scale = local ? std::abs(transform().lossyScale().x) : 1.0f;
  const Color tint = ResolvedColor();
  sink.Begin(state);
  for (const Particle& p : _particles) {
    // Reserved per quad, so a batch change never falls between its corners.
    if (!sink.Reserve(4)) return;
    const float t = p.age / p.lifetime;
    Color c = p.color;
    if (colorOverLifetimeEnabled) c = Multiply(c, colorOverLifetime.Evaluate(t));
    const uint32_t rgba = PackColor(Multiply(c, tint));
    // Size runs linearly to endSizeMultiplier: at 3, half-way through life gives 1 + 2 * 0.5 = 2
    // times the size.
    const float half = 0.5f * p.size * scale * (1 + (endSizeMultiplier - 1) * t);
    const Vec3 centre = local ? Vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
    const Vec3 r = view.right * half, u = view.up * half;
    const uint16_t a = sink.Vertex(centre - r - u, rgba, {uvMin.x, uvMax.y});
    const uint16_t b = sink.Vertex(centre + r - u, rgba, uvMax);
    const uint16_t cc = sink.Vertex(centre + r + u, rgba, {uvMax.x, uvMin.y});
    const uint16_t d = sink.Vertex(centre - r + u, rgba, uvMin);
    sink.Quad(a, b, cc, d);
  }
}
