// KillComboView: the HUD face of the human's kill-streak countdown (KillComboController): the
// ring that fills from 0 to 1 as the streak window runs out, the streak label ("Triple kill!"),
// the "x9" extra label of streaks from 8 kills on, and the streak icon. It shows the
// countdown's state every frame, after the countdown has stepped.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;
class UIImage;

class KillComboView : public Component {
public:
  Ref<GameObject> lableContainer;  // the countdown's widgets: hidden while no streak runs
  Ref<UIImage> imgFillter;
  Ref<Text> txtKillText, txtComboGodLike;
  Ref<UIImage> imgComboIcon;

  void LateUpdate() override;
};
