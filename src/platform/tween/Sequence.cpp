/*
 * Turns chained calls into parts on the timeline of a SequenceTween. Each call first asks Building
 * whether the timeline still takes parts; the calls given a tween then have Adopt check it before
 * placing it. A refused part is skipped and the chain goes on with the rest.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceTween.h"

namespace {
constexpr const char* kTag = "TWEEN";
}

Sequence::Sequence(std::shared_ptr<SequenceTween> sequence) : TweenHandle(sequence) {}

std::shared_ptr<SequenceTween> Sequence::Building() const {
  auto tween = _tween.lock();
  if (!tween) return nullptr;
  if (tween->started || tween->killed) {
    Log::Warning(kTag, "a sequence takes parts only before it starts; part ignored");
    return nullptr;
  }
  if (tween->nested) {
    // Its length is already placed on the outer timeline.
    Log::Warning(kTag, "a sequence inside another takes no more parts; part ignored");
    return nullptr;
  }
  return std::static_pointer_cast<SequenceTween>(tween);
}

bool Sequence::Adopt(const TweenHandle& handle, std::shared_ptr<Tween>& out) const {
  out = handle.Lock();
  if (!out || out->killed || out->completed) {
    Log::Warning(kTag, "an ended or empty tween handle was given to a sequence; part ignored");
    return false;
  }
  if (out->nested || out->started) {
    Log::Warning(kTag, "a tween already playing, or in a sequence, cannot join another; part ignored");
    return false;
  }
  if (out.get() == _tween.lock().get()) {
    Log::Warning(kTag, "a sequence cannot contain itself; part ignored");
    return false;
  }
  // An endless tween reports a length of 1e12 seconds, which would push the sequence's end, and
  // all that is appended later, out of reach.
  if (out->loops < 0) {
    Log::Warning(kTag, "an endless tween plays one loop inside a sequence");
    out->loops = 1;
  }
  return true;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  std::shared_ptr<Tween> part;
  if (auto s = Building(); s && Adopt(tween, part)) s->Add(s->length(), part);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  std::shared_ptr<Tween> part;
  // Gaps and callbacks do not move the last start: after Append(A) at 0 and AppendInterval(0.5),
  // Join(B) puts B at 0, beside A.
  if (auto s = Building(); s && Adopt(tween, part)) s->Add(s->lastStart(), part);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  std::shared_ptr<Tween> part;
  // Nothing already placed is shifted. A 0.5 s part inserted at 1 s into a 2 s sequence leaves its
  // length at 2 s.
  if (auto s = Building(); s && Adopt(tween, part)) s->Add(atSeconds > 0 ? atSeconds : 0, part);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = Building(); s && seconds > 0) s->Extend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  if (auto s = Building()) s->AddCallback(s->length(), std::move(call));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
  if (auto s = Building()) s->AddCallback(atSeconds > 0 ? atSeconds : 0, std::move(call));
  return *this;
}
