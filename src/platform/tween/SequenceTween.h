// SequenceTween: parts placed on a timeline (tweens, callbacks, gaps) played as one tween.
// Internal to the tween module (built through Sequence).
//
// Parts are played in the order of their start times; a part plays from its start time to
// its own end. A callback fires once per loop, when the timeline reaches it going forwards.
// A Restart loop rewinds every part before replaying; a Yoyo loop plays the parts backwards
// every other loop, without their completion calls.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

class SequenceTween : public Tween {
public:
  struct Part {
    double at = 0;                    // seconds from the sequence's start
    std::shared_ptr<Tween> tween;     // or
    std::function<void()> callback;
    bool fired = false;
  };

  double LoopDuration() const override { return _length; }

  // Building, before the sequence starts. `at` in seconds; tweens must not be endless.
  void Add(double at, std::shared_ptr<Tween> tween);
  void AddCallback(double at, std::function<void()> callback);
  void Extend(double seconds) { _length += seconds; }  // a gap at the end

  double length() const { return _length; }
  double lastStart() const { return _lastStart; }

  void Rewind() override;
  void ResetFlags() override;

protected:
  void Begin() override;
  void Play(int loop, double from, double until, bool callbacks) override;
  void OnLoopStart(int loop) override;
  bool PartsAlive() const override;

private:
  void PlayForwardTo(double time, bool callbacks);

  std::vector<Part> _parts;  // in start order once begun
  double _length = 0;
  double _lastStart = 0;     // where Join places a part
  std::vector<double> _stops;  // reused by every step
};
