// BurnLook: shows a touched trail burning. While its owner burns, the trail glows where the
// fire eats it (its start: the burn runs from the touching point towards the owner), and the
// part cut off towards home (the burning line) glows along its length.
#pragma once

#include "platform/scene/Component.h"

class GroundLine;
class Player;

class BurnLook : public Component {
public:
  float glow = 0.85f;  // how far the burning parts turn to fire

  void Start() override;
  void LateUpdate() override;

private:
  Player* _player = nullptr;
  GroundLine* _trail = nullptr;
  GroundLine* _burning = nullptr;
};
