// HumanAutopilot: lets the human's own bot driver steer it through the joystick, for headless
// demos, tests and benchmarks. The driver plans loops from the territory as it does for bots
// (it never hunts its own trail); this turns its target into a forced joystick direction.
#pragma once

#include "platform/scene/Component.h"

class HumanAutopilot : public Component {
public:
  void Update() override;
};
