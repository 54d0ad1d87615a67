// TimeCountDownController: the countdown widget every timer of the game shows (life refill,
// video waits, free gift, mini-map). Time is measured against the app's seconds since
// start-up, so a countdown runs on while its widget is hidden or the app is away and catches
// up when shown again.
//
// - initTimeCountDown(base, remain, offset, done): `remain` seconds from now (+ offset); a
//   countdown already running is replaced, never doubled (one ticking routine at a time).
// - Once a second the text shows the seconds left - 1, plain or in the clock form; at 0 the
//   widget completes: `callBack` once, then either hidden or showing `doneText`.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class Text;

class TimeCountDownController : public Component {
public:
  bool showSecondOnly = false;       // plain seconds instead of the clock form
  Ref<Text> txtTime;                 // its children are decorations of the completed state
  bool isShowDone = false;           // on completion show doneText instead of hiding
  bool isShowChildComplete = false;  // on completion also show txtTime's children
  std::string doneText = "Full";
  int timeRemain = 0;                // seconds left at timeInit
  int timeInit = 0;                  // whole seconds since start-up at the start, + offset
  int baseCountDownTime = 0;         // the full length, seconds
  std::function<void()> callBack;

  void initTimeCountDown(int baseTimeCountDown, int remain, int offset, std::function<void()> done);
  bool isRunning() const { return isInited; }
  void stopCountDown();                   // completes without the call
  void countdowncomplete(bool isCallAction);
  void disableTime();                     // stops; "Full" or hidden
  void showComplete();
  int getTimeLeft() const;                // seconds; <= 0 once due
  void pauseCountDown();                  // stops ticking, keeps the state
  int tickingRoutines() const { return _ticking ? 1 : 0; }

  void OnEnable() override;
  void OnDisable() override;

private:
  static int SecondsSinceStartup();
  void StartTicking();
  void StopTicking();
  void SetChildrenShown(bool shown);
  Routine Tick();

  bool isInited = false;
  RoutineHandle _ticking;
};
