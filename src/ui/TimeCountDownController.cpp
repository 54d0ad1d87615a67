/*
 * Derives the time left from the clock at each tick instead of counting ticks, so a late tick
 * can't make it drift. initTimeCountDown stores the start and length, and Tick asks getTimeLeft
 * until the countdown completes. isInited marks a pending countdown and _ticking the routine
 * serving it, so OnDisable can drop the routine and OnEnable can start another.
 */
#include "ui/TimeCountDownController.h"

#include <cmath>

#include "common/GameExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

int TimeCountDownController::SecondsSinceStartup() { return int(std::floor(Time::realtimeSinceStartup)); }

void TimeCountDownController::initTimeCountDown(int base, int remain, int offset, std::function<void()> done) {
  callBack = std::move(done);
  timeInit = offset + SecondsSinceStartup();
  timeRemain = remain;
  baseCountDownTime = base;
  gameObject().SetActive(true);
  if (txtTime) txtTime->gameObject().SetActive(true);
  isInited = true;
  // A countdown started over a running one replaces it: two routines would complete twice.
  StopTicking();
  // On an inactive widget no routine starts here; isInited is already set, so OnEnable starts it
  // later.
  if (isActiveAndEnabled()) StartTicking();
  SetChildrenShown(false);
}

void TimeCountDownController::OnEnable() {
  if (isInited && !_ticking) StartTicking();
}

void TimeCountDownController::OnDisable() { StopTicking(); }

void TimeCountDownController::StartTicking() { _ticking = StartCoroutine(Tick()); }

void TimeCountDownController::StopTicking() {
  if (_ticking) StopCoroutine(_ticking);
  _ticking = {};
}

Routine TimeCountDownController::Tick() {
  while (true) {
    const int left = getTimeLeft();
    if (left <= 0) {
      // Cleared before completing, because hiding the widget can reach OnDisable, which would
      // otherwise stop the routine that is still executing.
      _ticking = {};
      countdowncomplete(true);
      co_return;
    }
    if (txtTime)
      txtTime->text = showSecondOnly ? std::to_string(left - 1) : GameExtension::convertCountDownTimeToText(left - 1);
    co_await Wait(1.0f);
  }
}

void TimeCountDownController::countdowncomplete(bool isCallAction) {
  // Reset first, so that enabling the widget again can't restart a finished countdown.
  isInited = false;
  showComplete();
  if (isCallAction && callBack) callBack();
}

void TimeCountDownController::showComplete() {
  if (!isShowDone) {
    SetChildrenShown(false);
    gameObject().SetActive(false);
    return;
  }
  if (txtTime) txtTime->text = doneText;
  if (isShowChildComplete) SetChildrenShown(true);
}

void TimeCountDownController::disableTime() {
  isInited = false;
  StopTicking();
  if (isShowDone) {
    if (txtTime) {
      txtTime->gameObject().SetActive(true);
      txtTime->text = doneText;
    }
  } else {
    gameObject().SetActive(false);
  }
}

void TimeCountDownController::stopCountDown() {
  isInited = false;
  StopTicking();
  showComplete();
}

// Started at second 100 with 5 remaining and no offset, this gives 2 at second 103 and 0 at 105.
int TimeCountDownController::getTimeLeft() const { return timeRemain + timeInit - SecondsSinceStartup(); }

// The deadline doesn't move: getTimeLeft keeps falling during the pause.
void TimeCountDownController::pauseCountDown() { StopTicking(); }

void TimeCountDownController::SetChildrenShown(bool shown) {
  if (!txtTime) return;
  Transform& t = txtTime->transform();
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(shown);
}
