// WreckTumble: the death animation of a vehicle, on the participant's skin container. The
// match enables it when the participant dies and disables it on a respawn, then puts the
// container back to its rest rotation (identity: the models are built lying on the plane).
// While enabled the wreck spins down and tips over onto its side.
#pragma once

#include "platform/scene/Component.h"

class WreckTumble : public Component {
public:
  float spinDegreesPerSecond = 720;  // at the start; it slows to a stop
  float tipDegrees = 70;             // about the vehicle's length
  float seconds = 0.9f;              // until it lies still

  void OnEnable() override;
  void Update() override;

private:
  float _age = 0;
  float _spin = 0;
};
