// RVPanel: the revive offer after the human's death: who killed it, a heart emptying over
// TimeToDisappear seconds with the seconds left counted in TimeText (5, 4, 3, 2, 1), and two
// buttons: revive (a rewarded video) and dismiss. At the end of the countdown the offer is
// dismissed as if the player had refused it. The seconds are read from the app's monotonic
// clock; pressing revive stops the countdown, so a dismiss never ends a match during its video.
// Names: "RVPanel_" ("RvPopUp", "AcceptRVButton", "DismissRVButton", "RVTimeText",
// "RVFillHeart", "RVKilledBy", "RVKillByMySelf").
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class RectTransform;
class Text;
class UIImage;

class RVPanel : public Component {
public:
  Ref<GameObject> panel;  // "RVPanel_"
  Ref<Button> btnDissmiss, btnRespawn;
  Ref<GameObject> imgKillByMySelf;
  Ref<UIImage> FillHeart;
  Ref<Text> TimeText, txtKilledBy, txtRespawn;
  int TimeToDisappear = 5;     // seconds the offer stays
  int timeToCantRespawn = 10;  // kept for scenes that set it; the text counts TimeToDisappear
  int _currentTime = 0, _currentTimeReSpawn = 0;

  static RVPanel* Build(RectTransform& top);  // hidden, with its buttons wired to the game

  void StartTimer(bool isKilledByMySelf);
  void StopTimer();
  bool IsCounting() const { return _startedAt >= 0; }
  // "Killed by: Yourself" / "Killed by: NAME"; the button reads "Respawn" or "Revenge".
  void setKilledBy(bool self, const std::string& killerName);
  void Update() override;

private:
  double _startedAt = -1;  // monotonic seconds; < 0: not counting
};
