// PhysicsScenario: the workload of the physics step benchmarks, the same for us and for the
// peer. A ring arena of radius 120 (a solid border one unit outside it, inside a rectangle 20
// units further out), 25 concave territories of 500 to 3 000 vertices, 25 trails of 200
// points with radius 0.5 sliding along looped courses as a moving participant's trail does,
// and 25 participants (circles of radius 0.6) driving at 15 units/s while turning. Seeded:
// every run builds the same scene.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/Math.h"

struct PhysicsScenario {
  static constexpr int kCount = 25;
  static constexpr int kTrailPoints = 200;
  static constexpr float kArena = 120, kBody = 0.6f, kSpeed = 15, kTrailRadius = 0.5f;
  static constexpr float kDt = 1.0f / 60;

  std::vector<Vec2> ringOuter, ringInner;
  std::vector<std::vector<Vec2>> territories;
  std::vector<Vec2> territoryCenters;
  std::vector<std::vector<Vec2>> courses;  // closed courses the trails slide along, 0.5 apart
  std::vector<Vec2> starts;
  std::vector<float> headings, turnRates;  // radians, radians per second

  // The trail's 200 points after `advance` moves of one point along its course.
  void Trail(int index, int advance, std::vector<Vec2>& out) const {
    const auto& c = courses[size_t(index)];
    out.resize(kTrailPoints);
    for (int i = 0; i < kTrailPoints; ++i) out[size_t(i)] = c[size_t(advance + i) % c.size()];
  }

  static PhysicsScenario Make() {
    constexpr float kTau = 6.2831853f;
    PhysicsScenario s;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> u(0, 1);
    const float R = kArena;
    s.ringOuter = {{-R - 20, -R - 20}, {-R - 20, R + 20}, {R + 20, R + 20}, {R + 20, -R - 20}};
    const int ringPoints = int(1 / (0.15f / R) + 1);  // the arena's own vertex spacing
    for (int i = 1; i <= ringPoints; ++i) {
      const float a = float(i) * (0.15f / (R + 0.5f)) * kTau;
      s.ringInner.push_back((R + 1) * Vec2(std::cos(a), std::sin(a)));
    }
    // Territories on a 5 x 5 grid, wobbly stars (concave) of 500 to 3 000 vertices.
    for (int i = 0; i < kCount; ++i) {
      const Vec2 c{-72.0f + 36.0f * float(i % 5), -72.0f + 36.0f * float(i / 5)};
      const int n = 500 + i * 2500 / (kCount - 1);
      const float phase = u(rng) * kTau, r0 = 10 + 4 * u(rng);
      std::vector<Vec2> outline;
      for (int k = 0; k < n; ++k) {
        const float a = kTau * float(k) / float(n);
        const float r = r0 * (1 + 0.25f * std::sin(5 * a + phase) + 0.08f * std::sin(17 * a));
        outline.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
      }
      s.territories.push_back(std::move(outline));
      s.territoryCenters.push_back(c);
    }
    // Trail courses: wavy loops around random centres, sampled every 0.5 units.
    for (int i = 0; i < kCount; ++i) {
      const float ang = u(rng) * kTau, dist = 80 * std::sqrt(u(rng));
      const Vec2 c = dist * Vec2(std::cos(ang), std::sin(ang));
      const float phase = u(rng) * kTau;
      std::vector<Vec2> course{c + Vec2(20, 0)};
      for (float a = 0; a < kTau; a += 0.0005f) {
        const float r = 20 + 3 * std::sin(6 * a + phase);
        const Vec2 p = c + r * Vec2(std::cos(a), std::sin(a));
        if (glm::length(p - course.back()) >= 0.5f) course.push_back(p);
      }
      s.courses.push_back(std::move(course));
    }
    for (int i = 0; i < kCount; ++i) {
      const float ang = u(rng) * kTau, dist = 100 * std::sqrt(u(rng));
      s.starts.push_back(dist * Vec2(std::cos(ang), std::sin(ang)));
      s.headings.push_back(u(rng) * kTau);
      s.turnRates.push_back((0.5f + u(rng)) * (i % 2 ? 1.0f : -1.0f));
    }
    return s;
  }
};
