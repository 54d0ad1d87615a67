// Tween: the state of one running animation or sequence, shared by the tween system (which
// owns it) and the handles given to the game (which watch it). Internal to the tween module:
// the game uses Tweens, TweenHandle and Sequence.
//
// Time model: `position` counts seconds since the tween was first played, its delay
// included. Goto(position) puts the animation where it belongs at that moment, walking
// through any loops passed on the way, and fires the completion call once, on reaching the
// end. Start values are read when the delay is over, not at creation, so a part of a sequence
// starts from where the part before it left the target.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"

class Tween {
public:
  virtual ~Tween() = default;

  // Settings; the handle writes them.
  float delay = 0;               // seconds before the first loop
  Ease ease = Ease::OutQuad;     // of a value tween; a sequence's parts keep their own eases
  int loops = 1;                 // -1: forever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;  // count unscaled seconds (the game's pause does not stop it)
  std::function<void()> onComplete;
  std::function<void()> onUpdate;  // after every step that moved it
  std::vector<std::weak_ptr<const bool>> links;  // killed when any of these objects is destroyed

  // State.
  double position = 0;
  int createdFrame = 0;   // frames stepped before it was made: it plays from the next one
  bool started = false;   // the delay is over and the start values are read
  bool completed = false;
  bool killed = false;
  bool nested = false;    // part of a sequence, which plays it

  virtual double LoopDuration() const = 0;  // seconds of one loop
  double FullDuration() const;              // delay and every loop; a large number when endless
  bool TargetsAlive() const;                // this tween's links and those of its parts

  void Goto(double to, bool callbacks = true);
  void CompleteNow(bool callbacks = true);  // to the end (an endless tween: of this loop)
  // Back to the start values, as if never played (a sequence replaying a loop); the start
  // values read at the first start are kept.
  virtual void Rewind();
  // Forgets completion and fired calls but keeps the values (a yoyo loop turning back).
  virtual void ResetFlags() { completed = false; }

protected:
  virtual void Begin() {}  // the delay is over: read start values
  // Plays loop `loop` from `from` to `until` seconds within it.
  virtual void Play(int loop, double from, double until, bool callbacks) = 0;
  virtual void OnLoopStart(int /*loop*/) {}
  virtual bool PartsAlive() const { return true; }

  bool Backwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

private:
  int _lastLoop = 0;
  double _lastInLoop = 0;
  bool _busy = false;  // inside Goto: a callback's Kill(true) must not play it again inside itself
  friend class TweenHandle;
};
