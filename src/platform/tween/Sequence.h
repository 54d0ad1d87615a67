// Sequence: tweens and calls on one timeline, played as one tween (a handle like any other:
// loops, delay, OnComplete, Kill).
//
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::MoveZ(t, 0, 0.25f))            // 0.00 - 0.25
//    .Append(Tweens::Scale(t, Vec3(1.2f), 0.1f))    // 0.25 - 0.35
//    .Join(Tweens::Float(get, set, 1, 0.1f))        // 0.25 - 0.35, beside the part before
//    .AppendInterval(0.5f)                          // nothing until 0.85
//    .AppendCallback(Ready);                        // at 0.85
//
// - A tween given to a sequence stops playing on its own; the sequence plays it. Build the
//   whole sequence in the frame it is made: it starts playing in the next one and takes no
//   parts after that.
// - An endless tween plays one loop inside a sequence.
// - When the object of any part's tween is destroyed, the whole sequence is killed without
//   further calls: its calls usually touch that object too.
#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"

class SequenceTween;

class Sequence : public TweenHandle {
public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceTween> sequence);

  Sequence& Append(const TweenHandle& tween);             // at the current end
  Sequence& Join(const TweenHandle& tween);               // at the start of the part added last
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);                // a gap at the end
  Sequence& AppendCallback(std::function<void()> call);   // at the current end
  Sequence& InsertCallback(float atSeconds, std::function<void()> call);

private:
  std::shared_ptr<SequenceTween> Building() const;  // none, with a log line, once started
  bool Adopt(const TweenHandle& tween, std::shared_ptr<Tween>& out) const;
};
