#include "main/ScriptedPilot.h"

#include <cmath>

#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Time.h"

void ScriptedPilot::Update() {
  Joystick* stick = Input::joystick();
  Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
  if (!stick || !human) return;
  if (human->_inZone) {
    if (!_wasHome) _heading = Random::Range(0.0f, 360.0f);  // a new loop from each return
    _wasHome = true;
    _leg = 0;
    _legTime = 0;
  } else {
    _wasHome = false;
    _legTime += Time::deltaTime;
    if (_legTime >= legSeconds && _leg < 3) {
      _legTime = 0;
      ++_leg;
    }
  }
  // Out, across, across and back: each side a quarter turn from the one before.
  const float degrees = _heading + 90.0f * float(_leg);
  const float radians = glm::radians(degrees);
  stick->ForceDirection({std::cos(radians), std::sin(radians)});
}
