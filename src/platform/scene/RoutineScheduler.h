// RoutineScheduler: the running routines of one scene, resumed by the frame loop.
//
// A routine's frame is destroyed only when no routine is being resumed, so a routine may stop
// itself or its owner safely; a stopped routine is never resumed again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"

class Component;

struct RoutineState {
  uint64_t id = 0;
  Routine::Handle top;                // the outermost frame, owned here
  coro::coroutine_handle<> current;   // the innermost suspended frame
  Component* owner = nullptr;
  std::weak_ptr<const bool> ownerLife;
  WakeKind wake = WakeKind::NextFrame;
  double wakeAt = 0;                  // seconds, game or unscaled by `wake`
  int waitFrame = 0;                  // frame in which it suspended
  std::function<bool()> predicate;
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
public:
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);  // runs it up to its first wait
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;

  void ResumeDue();        // the routine step of the frame
  void ResumeEndOfFrame(); // after rendering
  void Clear();            // destroys every routine (scene teardown)
  size_t Count() const { return _states.size(); }

private:
  void Resume(RoutineState& state);
  void Collect();  // frees finished and stopped routines
  bool IsDue(const RoutineState& state) const;

  std::vector<std::unique_ptr<RoutineState>> _states;
  uint64_t _nextId = 1;
  int _resuming = 0;
};
