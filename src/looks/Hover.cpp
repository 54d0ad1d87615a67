/*
 * Spins and bobs an object round its Awake position, computed from game time rather than
 * accumulated.
 */
#include "looks/Hover.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void Hover::Awake() { _rest = transform().localPosition; }

void Hover::LateUpdate() {
  // Zero marks the phase as unset; the added 1 keeps the computed value from being zero.
  if (_phase == 0) {
    const Vec3 p = transform().position();
    _phase = 1 + std::fmod(std::abs(p.x * 12.9898f + p.y * 78.233f), 6.2831853f);
  }
  const float t = float(Time::time);
  transform().localRotation = RotationZ(degreesPerSecond * t + glm::degrees(_phase));
  transform().localPosition = _rest - Vec3(0, 0, bobHeight * std::sin(t * 6.2831853f / bobPeriod + _phase));
}
