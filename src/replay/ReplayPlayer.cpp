/*
 * Plays a recorded run back into a live scene. Prepare puts the recorded preferences, data files,
 * random seed, clock and axes in place; StepFrame then feeds one frame at a time, and Run repeats
 * it to the end while timing each step. Stop takes out only the axis filter and the clock.
 */
#include "replay/ReplayPlayer.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "replay/PreferenceReadLog.h"
#include "replay/TerritoryHash.h"

ReplayPlayer::~ReplayPlayer() { Stop(); }

void ReplayPlayer::Prepare() {
  PlayerPrefs::Install(PreferenceReadLog::Seeded(_replay.prefs));
  for (const ReplayDataFile& f : _replay.files) {
    if (!AppData::IsSafeFileName(f.name)) continue;  // AppData would refuse it too
    if (f.present) AppData::WriteBytes(f.name, f.bytes);
    else AppData::Delete(f.name);
  }
  Random::InitState(_replay.seed);
  _clock.seconds = _replay.startMonotonic;
  _clock.wallMs = _replay.startWallMs;
  _clock.Install();
  // The filter holds this object's address, so it must be gone before the object is; the
  // destructor sees to that through Stop.
  Input::SetAxisFilter([this](std::string_view name, float) { return name == "Horizontal" ? _axisX : _axisY; });
  _prepared = true;
}

void ReplayPlayer::Stop() {
  if (!_prepared) return;
  _prepared = false;
  Input::SetAxisFilter({});
  ManualClock::Uninstall();
}

bool ReplayPlayer::StepFrame(Scene& scene) {
  if (finished() || !_prepared) return false;
  const ReplayFrame& f = _replay.frames[_next];
  // Clock, axes and actions are set before scene.Step, which runs the frame on them.
  if (f.clockSet) {
    _clock.seconds = f.monotonic;
    _clock.wallMs = f.wallMs;
  } else {
    _clock.Advance(f.dt);
  }
  _axisX = float(f.axisX) / float(ReplayFrame::kAxisSteps);
  _axisY = float(f.axisY) / float(ReplayFrame::kAxisSteps);
  while (_nextAction < _replay.actions.size() && _replay.actions[_nextAction].frame == _next) {
    if (onAction) onAction(_replay.actions[_nextAction]);
    ++_nextAction;
  }
  scene.Step(f.dt);
  // Matched by equality, so the list must be in frame order: an entry already passed would block
  // those after it.
  while (_nextCheckpoint < _replay.checkpoints.size() && _replay.checkpoints[_nextCheckpoint].frame == _next) {
    // Only the first difference is kept and logged; after it, no more hashes are computed.
    if (_divergedAt < 0 && TerritoryHash() != _replay.checkpoints[_nextCheckpoint].outlineHash) {
      _divergedAt = long(_next);
      Log::Error("replay", "the replay went its own way after frame " + std::to_string(_next) +
                               ": the territories differ from the recorded ones");
    }
    ++_nextCheckpoint;
  }
  ++_next;
  return true;
}

const FrameStats& ReplayPlayer::Run(Scene& scene, const std::function<void()>& afterStep) {
  _stats = FrameStats();
  _stats.Reserve(_replay.frames.size() - _next);
  using Steady = std::chrono::steady_clock;
  while (!finished()) {
    const auto start = Steady::now();
    StepFrame(scene);
    _stats.Add(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    if (afterStep) afterStep();
  }
  return _stats;
}
