/*
 * Turns the human's position and the time away from home into one forced stick direction per
 * frame. Legs 0 and 1 are timed; leg 2 steers for the zone's `Offset` until `_inZone` holds again,
 * which resets leg and timer for the next trip.
 */
#include "main/ScriptedPilot.h"

#include <cmath>

#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Time.h"

void ScriptedPilot::Update() {
  Joystick* stick = Input::joystick();
  Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
  if (!stick || !human || !human->PlayerZone()) return;
  const Vec3 at = human->transform().position();
  if (human->_inZone) {
    if (!_wasHome) {
      // A new loop from each return, out towards open ground more often than not.
      const float inwards = glm::degrees(std::atan2(-at.y, -at.x));
      // Of the 200 degrees drawn from, the 180 within a quarter turn of `inwards` lead towards the
      // origin's side.
      _heading = inwards + Random::Range(-100.0f, 100.0f);
    }
    _wasHome = true;
    _leg = 0;
    _legTime = 0;
  } else {
    _wasHome = false;
    _legTime += Time::deltaTime;
    if (_legTime >= legSeconds && _leg < 2) {
      _legTime = 0;
      ++_leg;
    }
  }
  Vec2 direction;
  if (_leg < 2) {
    const float radians = glm::radians(_heading + 90.0f * float(_leg));
    direction = {std::cos(radians), std::sin(radians)};
  } else {
    direction = human->PlayerZone()->Offset - Vec2(at);  // home, the shortest way
  }
  stick->ForceDirection(direction);
}
