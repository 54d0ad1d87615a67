/*
 * Passes control between a routine, the routines it awaits and the scheduler. A chain of awaiting
 * routines shares one RoutineState, where each wait records the handle to resume and the
 * condition, so the scheduler resumes the innermost routine directly.
 */
#include "platform/scene/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/scene/RoutineScheduler.h"

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // An awaited routine hands control straight back to its parent. Only the outermost marks the
  // chain finished, and control then returns to whoever called resume().
  if (p.continuation) return p.continuation;
  if (p.state) p.state->finished = true;
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Game code throws no exceptions across a frame; one escaping a routine is a bug.
  std::fprintf(stderr, "scene: exception escaped a routine\n");
  std::terminate();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
  promise_type& p = child.promise();
  p.continuation = parent;
  p.state = parent.promise().state;
  return child;
}

void WaitAwaiter::await_suspend(coro::coroutine_handle<Routine::promise_type> h) {
  RoutineState* state = h.promise().state;
  state->current = h;
  state->wake = kind;
  state->waitFrame = Time::frameCount;
  state->predicate = std::move(predicate);
  if (kind == WakeKind::Time) state->wakeAt = Time::time + seconds;
  if (kind == WakeKind::Realtime) state->wakeAt = Time::unscaledTime + seconds;
}
