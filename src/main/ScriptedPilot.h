// ScriptedPilot: drives the human's joystick in headless runs without a player: from home it
// heads out in a random direction, turns a quarter, then steers straight back to the middle
// of home, so every trip closes a loop against the territory.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ScriptedPilot : public Component {
public:
  float legSeconds = 1.0f;  // seconds per side of the loop

  void Update() override;

private:
  bool _wasHome = true;
  float _heading = 0;   // degrees
  float _legTime = 0;   // seconds into the current side
  int _leg = 0;
};
