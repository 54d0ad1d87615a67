// KillComboController: the countdown of the human's current kill streak. Each kill restarts
// a window of maxTimeCombo seconds; when it runs out (or the match ends) the stored
// completion call ends the streak. One instance; the HUD shows its state (the fill that
// grows from 0 to 1 as the window runs out, the streak label, the "x9" extra label from the
// 8th kill on, and the streak icon).
//
// - stopCountDown calls the completion call every time, also when nothing is counting: it
//   stays stored until the next initFill.
// - Times are seconds of game time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class Texture;

class KillComboController : public Component {
public:
  static KillComboController* Instance;

  // Label of a streak of `comboKill` kills: "" for none, "Kill!" ... "GodLike!" from 8 on.
  static std::string getComboLableByCombo(int comboKill);

  std::function<void()> actionComplete;
  float timeNeedCountdown = 0;
  double timeStartCountDown = 0;
  bool isCountdown = false;
  // What the HUD shows
  float fillAmount = 0;
  std::string txtKillText;
  std::string txtComboGodLike;  // empty: hidden
  bool shown = false;           // the countdown and its kill text
  std::vector<std::shared_ptr<Texture>> lstComboIcon;  // by streak length
  std::shared_ptr<Texture> comboIcon;                  // none: the icon is hidden

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void initFill(std::function<void()> onComplete, float timeCountDown, const std::string& killText, int comboIndex);
  void setComboIcon(int comboIndex);
  std::shared_ptr<Texture> getSpriteCombo(int combo) const;  // the last icon past the list's end
  void stopCountDown();
};
