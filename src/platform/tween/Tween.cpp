#include "platform/tween/Tween.h"

#include <cmath>

namespace {
// Steps that jump over more loops than this play only the last of them: a tween of a few
// milliseconds looping forever must not stall a long frame.
constexpr int kMaxLoopsPerStep = 1000;
constexpr double kEndless = 1e12;  // seconds
}  // namespace

double Tween::FullDuration() const {
  if (loops < 0) return kEndless;
  return delay + LoopDuration() * (loops < 1 ? 1 : loops);
}

bool Tween::TargetsAlive() const {
  for (const auto& link : links)
    if (link.expired()) return false;
  return PartsAlive();
}

void Tween::Goto(double to, bool callbacks) {
  if (killed) return;
  position = to;
  if (!started && to < delay) return;
  _busy = true;
  if (!started) {
    started = true;
    _lastLoop = 0;
    _lastInLoop = 0;
    Begin();
  }
  const double local = to > delay ? to - delay : 0;
  const double length = LoopDuration();
  const int loopCount = loops == 0 ? 1 : loops;
  int loop = 0;
  double inLoop = length;
  bool atEnd = false;
  if (length <= 0) {
    loop = loopCount > 0 ? loopCount - 1 : 0;
    atEnd = true;  // an endless tween of no length ends too, or it would spin in one frame
  } else {
    const double whole = std::floor(local / length);
    if (loopCount > 0 && whole >= loopCount) {
      loop = loopCount - 1;
      atEnd = true;
    } else {
      loop = int(whole);
      inLoop = local - whole * length;
    }
  }

  if (loop < _lastLoop) {
    // Moved back across a loop start (a sequence rewinding its parts): replay silently.
    Rewind();
    started = true;
    callbacks = false;
  }
  if (loop - _lastLoop > kMaxLoopsPerStep) _lastLoop = loop - 1;
  for (int l = _lastLoop; l <= loop && !killed; ++l) {
    double from = _lastInLoop;
    if (l != _lastLoop) {
      OnLoopStart(l);
      from = 0;
    }
    Play(l, from, l == loop ? inLoop : length, callbacks);
  }
  _lastLoop = loop;
  _lastInLoop = inLoop;
  _busy = false;
  if (killed) return;
  if (onUpdate) {
    auto update = onUpdate;
    update();
  }
  if (atEnd && !completed && !killed) {
    completed = true;
    if (callbacks && onComplete) {
      auto complete = onComplete;
      complete();
    }
  }
}

void Tween::CompleteNow(bool callbacks) {
  if (killed || completed) return;
  if (loops < 0) {
    // An endless tween finishes the loop it is in.
    const double length = LoopDuration();
    const double local = position > delay ? position - delay : 0;
    loops = length > 0 ? int(std::floor(local / length)) + 1 : 1;
  }
  Goto(FullDuration(), callbacks);
}

void Tween::Rewind() {
  completed = false;
  _lastLoop = 0;
  _lastInLoop = 0;
  position = 0;
}
