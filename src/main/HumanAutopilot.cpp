#include "main/HumanAutopilot.h"

#include "bots/IA.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

void HumanAutopilot::Update() {
  Joystick* stick = Input::joystick();
  Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
  IA* driver = human ? human->gameObject().GetComponent<IA>() : nullptr;
  if (!stick || !driver) return;
  driver->autopilot = true;
  const Vec3 to = driver->GetCurrentDestination() - human->transform().position();
  // A unit direction: the car only takes the heading, and a replay stores small steps of it.
  if (glm::dot(to, to) > 1e-6f) stick->ForceDirection(glm::normalize(Vec2(to.x, to.y)));
}
