/*
 * Runs one timed window per kill streak and keeps the values the HUD reads. initFill stores the
 * completion call and restarts the clock, Update advances the fill, and stopCountDown ends the
 * window, whether it ran out or was stopped from outside.
 */
#include "match/KillComboController.h"

#include <array>

#include "platform/scene/Time.h"

KillComboController* KillComboController::Instance = nullptr;

namespace {
constexpr int kGodLikeFrom = 8;  // streaks this long show their length as well
}  // namespace

std::string KillComboController::getComboLableByCombo(int comboKill) {
  static const std::array<const char*, 8> kLabels = {"Kill!",       "Double kill!", "Triple kill!", "Quarda kill!",
                                                     "Penta kill!", "Unstopable!",  "Legend Kill!", "GodLike!"};
  if (comboKill <= 0) return "";
  // Streak 1 reads entry 0, streak 3 reads entry 2 (\"Triple kill!\"), and streak 12 is cut to 8
  // and reads entry 7.
  return kLabels[size_t(std::min(comboKill, kGodLikeFrom) - 1)];
}

void KillComboController::Awake() { Instance = this; }

void KillComboController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KillComboController::initFill(std::function<void()> onComplete, float timeCountDown, const std::string& killText,
                                   int comboIndex) {
  actionComplete = std::move(onComplete);
  txtKillText = killText;
  timeNeedCountdown = timeCountDown;
  timeStartCountDown = Time::time;
  shown = true;
  setComboIcon(comboIndex);
  txtComboGodLike.clear();
  if (comboIndex >= kGodLikeFrom) txtComboGodLike.append("x").append(std::to_string(comboIndex));
  fillAmount = 0;
  isCountdown = true;
}

void KillComboController::setComboIcon(int comboIndex) { comboIcon = getSpriteCombo(comboIndex); }

std::shared_ptr<Texture> KillComboController::getSpriteCombo(int combo) const {
  if (lstComboIcon.empty() || combo < 0) return nullptr;
  // The streak length itself is the index: with 5 icons a streak of 1 shows entry 1 and a streak
  // of 9 shows entry 4.
  return lstComboIcon[std::min(size_t(combo), lstComboIcon.size() - 1)];
}

void KillComboController::Update() {
  if (!isCountdown) return;
  // A window of zero length counts as run out at once, which also avoids the division by zero.
  const float f = timeNeedCountdown > 0 ? float((Time::time - timeStartCountDown) / timeNeedCountdown) : 1.0f;
  fillAmount = f;
  if (f >= 1) stopCountDown();
}

void KillComboController::stopCountDown() {
  // The completion call runs while isCountdown and shown are still set; both are cleared after it
  // returns.
  if (actionComplete) actionComplete();
  isCountdown = false;
  shown = false;
}
