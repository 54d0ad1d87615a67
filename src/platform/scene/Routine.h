// Routine: a coroutine owned by a component and resumed by the frame loop.
//
//   Routine Blink(float period) {
//     while (true) { Toggle(); co_await Wait(period); }
//   }
//   RoutineHandle h = StartCoroutine(Blink(0.5f));   // runs at once up to its first wait
//
// - Wait(s) resumes once s seconds of game time have passed (never while timeScale is 0);
//   WaitRealtime(s) counts unscaled seconds. NextFrame() resumes in the next frame;
//   EndOfFrame() after this frame's rendering; WaitUntil(pred) in the first later frame
//   whose routine step finds pred() true. A routine that waited is resumed in a later frame
//   than the one it waited in, except for EndOfFrame.
// - `co_await Other()` runs another routine to its end inside this one.
// - A routine stops when its handle is stopped, when its component is destroyed, or when the
//   component's object is deactivated.
// - g++ 12 destroys twice a temporary with a destructor made inside a co_await expression
//   (`co_await WaitUntil([p = sharedPtr] { ... })` frees p twice). Name such a predicate
//   first: `std::function<bool()> ready = ...; co_await WaitUntil(ready);`.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

struct RoutineState;  // bookkeeping of one running routine chain, owned by the scheduler

class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;
    coro::coroutine_handle<> continuation;  // the routine that awaits this one, if any

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) { Reset(); _handle = std::exchange(other._handle, {}); }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it to its end inside the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {_handle}; }

private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// What a suspended routine waits for.
enum class WakeKind : uint8_t { Time, Realtime, NextFrame, EndOfFrame, Until };

struct WaitAwaiter {
  WakeKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {WakeKind::Time, seconds, {}}; }          // game seconds
inline WaitAwaiter WaitRealtime(float seconds) { return {WakeKind::Realtime, seconds, {}}; }  // unscaled seconds
inline WaitAwaiter NextFrame() { return {WakeKind::NextFrame, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WakeKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {WakeKind::Until, 0, std::move(predicate)}; }

// Identifies a started routine; stopping an ended or already stopped routine does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};
