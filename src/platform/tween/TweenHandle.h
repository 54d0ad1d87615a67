// TweenHandle: the game's grip on a running tween or sequence. It does not keep the tween
// alive: once the tween ends or is killed the handle reads as inactive and every call on it
// does nothing, so a stale handle is always safe to use.
//
//   TweenHandle h = Tweens::Scale(t, Vec3(1), 0.3f).SetEase(Ease::OutBack).OnComplete(Done);
//   h.Kill();      // stops where it is, no completion call
//   h.Kill(true);  // jumps to the end and makes the completion call
//
// Settings apply from the next step; SetDelay and SetLoops only before the tween starts.
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

class Tween;
class Object;

class TweenHandle {
public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> tween) : _tween(tween) {}

  TweenHandle& SetEase(Ease ease);                 // default OutQuad
  TweenHandle& SetDelay(float seconds);            // before the first loop
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);  // run on unscaled time (through pauses)
  TweenHandle& SetLink(const Object& object);      // kill it, silently, when object is destroyed
  TweenHandle& OnComplete(std::function<void()> call);  // once, at the end (not when killed)
  TweenHandle& OnUpdate(std::function<void()> call);    // after every step

  void Kill(bool complete = false);
  bool IsActive() const;  // playing or waiting for its delay; false once ended or killed
  float Duration() const; // seconds, delay and loops included; 0 when inactive

  std::shared_ptr<Tween> Lock() const { return _tween.lock(); }

protected:
  std::weak_ptr<Tween> _tween;
};
