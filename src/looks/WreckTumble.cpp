/*
 * Poses the wreck from an age that each enabling restarts; once the age reaches the duration,
 * updates leave the last pose alone.
 */
#include "looks/WreckTumble.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void WreckTumble::OnEnable() {
  _age = 0;
  _spin = 0;
}

void WreckTumble::Update() {
  if (_age >= seconds) return;
  _age = std::min(seconds, _age + Time::deltaTime);
  const float left = 1 - _age / seconds;  // the spin dies away with the square of this
  _spin += spinDegreesPerSecond * left * left * Time::deltaTime;
  // The tip is full at 1 / 1.6 = 0.625 of the time, before the spin stops.
  const float tip = tipDegrees * std::sin(std::min(1.0f, _age / seconds * 1.6f) * 1.5707963f);
  transform().localRotation = RotationZ(_spin) * glm::angleAxis(glm::radians(tip), Vec3(0, 1, 0));
}
