// ReplayPlayer: plays a Replay back. Prepare() before the game scene is built: it installs a
// store in memory seeded with the replay's starting state (so nothing is paid, stored or
// counted in the player's saved game), writes the recorded data files into the data folder
// the caller set (a scratch one), seeds the random generator and sets the clocks. Then each
// StepFrame() plays one recorded frame: its clocks, its axes, its actions and its frame time.
//
// Speed and pause are the caller's: it calls StepFrame as often as it wants per shown frame;
// every frame is always stepped with its own recorded time, so any speed plays the same match.
#pragma once

#include <functional>

#include "platform/app/FrameStats.h"
#include "platform/core/Clock.h"
#include "replay/Replay.h"

class Scene;

class ReplayPlayer {
public:
  explicit ReplayPlayer(Replay replay) : _replay(std::move(replay)) {}
  ~ReplayPlayer();

  const Replay& replay() const { return _replay; }
  void Prepare();
  bool StepFrame(Scene& scene);  // false once every frame was played
  bool finished() const { return _next >= _replay.frames.size(); }
  size_t frame() const { return _next; }  // frames played so far
  float nextFrameTime() const { return finished() ? 0.0f : _replay.frames[_next].dt; }  // seconds
  // Plays the rest, measuring each step, calling afterStep after each.
  const FrameStats& Run(Scene& scene, const std::function<void()>& afterStep = {});
  void Stop();  // the axes and clocks back as they were

  // The frame after which playback first found other territories than recorded; -1: none.
  long divergedAt() const { return _divergedAt; }
  std::function<void(const ReplayAction&)> onAction;  // a recorded UI action, before its frame

private:
  Replay _replay;
  ManualClock _clock;
  FrameStats _stats;
  size_t _next = 0;
  size_t _nextAction = 0;
  size_t _nextCheckpoint = 0;
  long _divergedAt = -1;
  bool _prepared = false;
  float _axisX = 0, _axisY = 0;
};
