// ParticleSystem: simple CPU particles drawn as camera-facing quads (dust, explosions, the
// in-territory effect). Particles start on a circle of shapeRadius in the object's xy plane
// and fly outwards (in a random direction of that plane when the radius is 0).
//
// - Play starts a cycle of `duration` seconds (nothing when already playing); Stop stops
//   emitting and lets living particles finish; Restart clears and plays from the start.
// - Emission: rateOverTime per second plus bursts at given times of the cycle.
// - stopAction Disable deactivates the object once the system, after playing, has stopped and
//   its last particle has died (pooled effects return to their pool that way).
// - Simulated in LateUpdate with the game's frame time, so a frozen game freezes its effects.
//   Its randomness is its own: effects never draw from the game's generator, so adding or
//   removing one does not change a seeded match.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

class ParticleSystem : public Renderer {
public:
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  enum class StopAction { None, Disable, Destroy };
  enum class Space { Local, World };

  struct Particle {  // plain: simulated in a tight loop
    Vec3 position;   // in the simulation space
    Vec3 velocity;   // units per second
    float age;       // seconds
    float lifetime;  // seconds
    float size;      // units across
    Color color;     // start colour
  };

  ParticleSystem();

  // Main
  float duration = 1;        // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;   // plays whenever the object becomes active
  float startLifetime = 1;   // seconds
  float startSpeed = 2;      // arena units per second
  float startSize = 0.5f;    // arena units across, times the object's x scale
  Color startColor = Color::White();
  // The part of the material's texture each particle shows (texture fractions, v down the
  // image): one cell of an atlas, so effects of several pictures share a material.
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  int maxParticles = 256;
  Space simulationSpace = Space::Local;
  StopAction stopAction = StopAction::None;
  // Emission and shape
  float rateOverTime = 10;   // particles per second while playing
  std::vector<Burst> bursts;
  float shapeRadius = 0;     // arena units
  Vec3 constantVelocity{0};  // added to every start velocity (wind, fall), units per second
  // Over lifetime
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;     // multiplies the start colour, by age / lifetime
  float endSizeMultiplier = 1;    // size at death relative to the start size, linear

  void Play();
  void Stop();     // stop emitting; living particles go on
  void Clear();    // remove every particle
  void Restart();  // clear, then play from the start of the cycle
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return int(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  void Simulate(float deltaTime);  // seconds; LateUpdate calls it with the frame's game time
  void SetRandomSeed(uint64_t seed) { _random = seed; }

  void OnEnable() override;
  void LateUpdate() override;
  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;

protected:
  const Material& defaultMaterial() const override;

private:
  float NextFloat();  // uniform in [0, 1)

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _stopActionArmed = false;  // played since the stop action last ran
  float _time = 0;           // seconds into the cycle
  float _emitCarry = 0;      // fractional particles owed by rateOverTime
  size_t _nextBurst = 0;     // first burst of the cycle not yet fired
  uint64_t _random;
};
