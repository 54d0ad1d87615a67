/*
 * Forwards the game's settings and kill requests to a tween that the handle watches through a weak
 * pointer. Each method locks it first, which keeps the tween alive for the length of the call and
 * makes the call do nothing once it is gone.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace {
constexpr const char* kTag = "TWEEN";
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = _tween.lock()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto t = _tween.lock()) {
    // A sequence places a part by the duration it had when added, so a later change would no
    // longer fit the timeline; SetLoops refuses for the same reason.
    if (t->started || t->nested) Log::Warning(kTag, "SetDelay on a started or sequenced tween is ignored");
    else t->delay = seconds > 0 ? seconds : 0;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto t = _tween.lock()) {
    if (t->started || t->nested) {
      Log::Warning(kTag, "SetLoops on a started or sequenced tween is ignored");
    } else {
      t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      t->loopType = type;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto t = _tween.lock()) t->ignoreTimeScale = ignore;
  return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& object) {
  // The link is weak and does not keep the object alive. Links add up, and one expired link is
  // enough to kill the tween.
  if (auto t = _tween.lock()) t->links.push_back(object.Life());
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
  if (auto t = _tween.lock()) t->onComplete = std::move(call);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> call) {
  if (auto t = _tween.lock()) t->onUpdate = std::move(call);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto t = _tween.lock();
  if (!t || t->killed) return;
  if (complete) {
    if (t->nested) Log::Warning(kTag, "a part of a sequence is killed without completing: complete the sequence instead");
    else if (t->_busy) Log::Warning(kTag, "a tween cannot complete itself from its own call; it is killed where it is");
    else if (t->TargetsAlive()) t->CompleteNow();  // a destroyed target is never touched again
  }
  // Set last, because Goto returns at once on a killed tween and the jump to the end would be
  // lost.
  t->killed = true;
}

bool TweenHandle::IsActive() const {
  auto t = _tween.lock();
  return t && !t->killed && !t->completed;
}

float TweenHandle::Duration() const {
  auto t = _tween.lock();
  return t && !t->killed ? float(t->FullDuration()) : 0.0f;
}
