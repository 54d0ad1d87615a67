// PrivatePolicy: the privacy consent shown before the first game. Until the player accepts,
// nothing past it starts; accepting stores "accept_private_policy" and hands over to the game
// (GameManager::checkIntro); declining quits the app.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;

class PrivatePolicy : public Component {
public:
  Ref<GameObject> panel;
  Ref<Button> btnAccept, btnDecline, btnPolicy;

  static bool Given();  // consent is stored
  void Start() override;
  void accepted();
  void notAcceptPrivate();
  void gotoPolicy();
};
