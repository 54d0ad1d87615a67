/*
 * Owns the running routine chains. Start runs one up to its first wait, and ResumeDue or
 * ResumeEndOfFrame continues it according to what the wait left in its RoutineState. Stopping only
 * marks a state; Collect destroys the frames later, and does nothing while _resuming is above
 * zero, so a routine may stop itself or start others as it runs.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto owned = std::make_unique<RoutineState>();
  RoutineState& state = *owned;
  state.id = _nextId++;
  state.top = h;
  state.current = h;
  state.owner = owner;
  if (owner) state.ownerLife = owner->Life();
  // Must precede the first resume, since a wait stores its data through this pointer.
  h.promise().state = &state;
  _states.push_back(std::move(owned));
  Resume(state);
  // Read before Collect, which frees the state of a routine that ended without waiting; the caller
  // then gets id 0.
  const uint64_t id = state.finished ? 0 : state.id;
  Collect();
  return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& s : _states)
    if (s->id == handle.id) s->stopped = true;
  Collect();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : _states)
    if (s->owner == owner) s->stopped = true;
  Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(_states.begin(), _states.end(), [&](const auto& s) {
    return s->id == handle.id && !s->finished && !s->stopped;
  });
}

bool RoutineScheduler::IsDue(const RoutineState& s) const {
  if (s.finished || s.stopped) return false;
  // The token is tested first because the owner may be asked for isDestroyPending only while it
  // exists.
  if (s.owner && (s.ownerLife.expired() || s.owner->isDestroyPending())) return false;
  if (s.waitFrame >= Time::frameCount) return false;  // never twice in the frame it waited in
  switch (s.wake) {
    case WakeKind::Time: return Time::time >= s.wakeAt;
    case WakeKind::Realtime: return Time::unscaledTime >= s.wakeAt;
    case WakeKind::NextFrame: return true;
    case WakeKind::EndOfFrame: return false;
    case WakeKind::Until: return s.predicate && s.predicate();
  }
  return false;
}

void RoutineScheduler::Resume(RoutineState& s) {
  ++_resuming;
  s.current.resume();
  --_resuming;
}

void RoutineScheduler::ResumeDue() {
  ++_resuming;
  // Routines started during this pass are appended and wait for a later frame themselves.
  const size_t count = _states.size();
  for (size_t i = 0; i < count; ++i) {
    // Stays valid if the routine starts another: the vector may grow, but it holds pointers and
    // the states themselves do not move.
    RoutineState& s = *_states[i];
    if (IsDue(s)) Resume(s);
  }
  --_resuming;
  Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++_resuming;
  const size_t count = _states.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *_states[i];
    const bool alive = !(s.owner && s.ownerLife.expired());
    if (!s.finished && !s.stopped && alive && s.wake == WakeKind::EndOfFrame) {
      // Written before resuming, because the routine's next wait overwrites both fields. One that
      // waits for EndOfFrame again is resumed in the next pass, as this loop has moved on.
      s.wake = WakeKind::NextFrame;  // guards against resuming it twice
      s.waitFrame = Time::frameCount - 1;
      Resume(s);
    }
  }
  --_resuming;
  Collect();
}

void RoutineScheduler::Collect() {
  if (_resuming > 0) return;
  auto dead = [](const std::unique_ptr<RoutineState>& s) {
    return s->finished || s->stopped || (s->owner && s->ownerLife.expired());
  };
  // Destroying a frame can run destructors that start or stop routines: take the dead ones
  // out first, then destroy them.
  std::vector<std::unique_ptr<RoutineState>> doomed;
  for (auto& s : _states)
    if (dead(s)) doomed.push_back(std::move(s));
  _states.erase(std::remove(_states.begin(), _states.end(), nullptr), _states.end());
  // Raised so that a destructor that stops a routine only marks it, and the nested Collect returns
  // at once.
  ++_resuming;
  // With `co_await Other()` the child Routine lives in the awaiting frame, so destroying the top
  // frame destroys the children too.
  for (auto& s : doomed) s->top.destroy();
  --_resuming;
}

void RoutineScheduler::Clear() {
  for (auto& s : _states) s->stopped = true;
  _resuming = 0;
  Collect();
}
