#include "platform/tween/SequenceTween.h"

#include <algorithm>

void SequenceTween::Add(double at, std::shared_ptr<Tween> tween) {
  _lastStart = at;
  _length = std::max(_length, at + tween->FullDuration());
  tween->nested = true;
  _parts.push_back({at, std::move(tween), {}, false});
}

void SequenceTween::AddCallback(double at, std::function<void()> callback) {
  _length = std::max(_length, at);
  _parts.push_back({at, nullptr, std::move(callback), false});
}

void SequenceTween::Begin() {
  std::stable_sort(_parts.begin(), _parts.end(), [](const Part& a, const Part& b) { return a.at < b.at; });
}

bool SequenceTween::PartsAlive() const {
  for (const Part& part : _parts)
    if (part.tween && !part.tween->TargetsAlive()) return false;
  return true;
}

void SequenceTween::Play(int loop, double from, double until, bool callbacks) {
  if (!Backwards(loop)) {
    // Stop at every part start and end passed in this step, so calls and completions come
    // in timeline order even when one long frame jumps over several of them.
    _stops.clear();
    for (const Part& part : _parts) {
      if (part.at > from && part.at < until) _stops.push_back(part.at);
      if (!part.tween) continue;
      const double end = part.at + part.tween->FullDuration();
      if (end > from && end < until) _stops.push_back(end);
    }
    std::sort(_stops.begin(), _stops.end());
    _stops.push_back(until);
    for (double stop : _stops) {
      PlayForwardTo(stop, callbacks);
      if (killed) return;
    }
    return;
  }
  // Backwards: the timeline runs from the end to the start; parts in reverse order, so the
  // earliest part on a target has the last word, as it had going forwards.
  const double time = _length - until;
  for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
    if (killed) return;
    if (!it->tween || it->tween->killed || !it->tween->started) continue;
    it->tween->Goto(std::clamp(time - it->at, 0.0, it->tween->FullDuration()), false);
  }
}

void SequenceTween::PlayForwardTo(double time, bool callbacks) {
  for (Part& part : _parts) {
    if (killed || part.at > time) return;
    if (part.callback) {
      if (part.fired) continue;
      part.fired = true;
      if (callbacks) {
        auto call = part.callback;
        call();
      }
      continue;
    }
    Tween& tween = *part.tween;
    if (tween.killed || tween.completed) continue;
    tween.Goto(std::min(time - part.at, tween.FullDuration()), callbacks);
  }
}

void SequenceTween::OnLoopStart(int) {
  if (loopType == LoopType::Restart) {
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
      it->fired = false;
      if (it->tween) it->tween->Rewind();
    }
  } else {
    ResetFlags();
    completed = false;
  }
}

void SequenceTween::Rewind() {
  Tween::Rewind();
  for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
    it->fired = false;
    if (it->tween) it->tween->Rewind();
  }
}

void SequenceTween::ResetFlags() {
  Tween::ResetFlags();
  for (Part& part : _parts) {
    part.fired = false;
    if (part.tween) part.tween->ResetFlags();
  }
}
