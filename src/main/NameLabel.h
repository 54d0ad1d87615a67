// NameLabel: the look of the floating name over a participant. MakeNameLabel builds the label
// the match's PlayerName drives: the name (txtPlayerName) over a soft dark copy of itself, and
// the rank medal (imgRanking) just left of the name. The object follows its participant
// (FollowTarget) and is turned like the game camera, so the text faces the player instead of
// lying on the ground.
//
// The NameLabel component keeps the pieces together: the dark copy shows the same text, the
// medal stays beside the name, and the medal (one picture for the three ranks, so all medals
// share a draw call) takes the gold, silver or bronze of its wearer's rank and its number.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GameObject;
class Scene;
class SpriteRenderer;
class TextMesh;

class NameLabel : public Component {
public:
  // Every text of every label shares one draw order (and so one draw call); the medals draw
  // just before it, so their numbers lie over them.
  static constexpr int kMedalDrawOrder = 3100, kTextDrawOrder = 3101;
  static const Vec3 kFollowOffset;  // from the participant: above it on screen, towards the camera

  void Awake() override;
  void LateUpdate() override;

private:
  TextMesh* _text = nullptr;
  TextMesh* _shadow = nullptr;
  SpriteRenderer* _medal = nullptr;
  TextMesh* _digit = nullptr;
  std::string _laidOut;
  bool _first = true;
  int _rank = -1;
};

GameObject* MakeNameLabel(Scene& scene);
