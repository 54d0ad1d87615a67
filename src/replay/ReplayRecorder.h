// ReplayRecorder: records the match being played into a Replay. Begin it before the game
// scene is built (the starting state is read from there on), call EndFrame after every scene
// step, and Finish when the match is over.
//
// While recording, the joystick axes the game reads are rounded to the steps a replay stores
// (1/256), so the game plays exactly what is recorded. The clocks cost nothing while they
// move as one fixed step moves them (the headless driver); otherwise each frame stores them.
// A checkpoint (the territory hash) is taken after the first frame of every second. Of the
// stored bot records only those the run drew are kept (Finish asks the game's roster).
#pragma once

#include <memory>
#include <string>

#include "replay/PreferenceReadLog.h"
#include "replay/Replay.h"

class ReplayRecorder {
public:
  // The data-folder files a run reads at its start, recorded as they are.
  static const std::vector<std::string>& DataFiles();

  // The store to install for the run: `inner` with its first reads noted for the replay.
  std::unique_ptr<PreferenceStore> WrapStore(std::unique_ptr<PreferenceStore> inner);

  // `start` carries how the run starts (seed, environment, frame time, ...); the clocks, the
  // data files and the build identity are taken now.
  void Begin(const Replay& start);
  // Before a Begin later in the run (the window's next match): the preferences read so far
  // are forgotten, so the replay notes what its own match finds.
  void ForgetReads();
  void SetSeconds(double seconds) { _replay.seconds = seconds; }  // the span played, when known at the end
  void EndFrame(float dt);  // after each step, with the time it stepped
  void Action(ReplayAction::Kind kind, int64_t value = 0);  // before the frame it acts in
  bool recording() const { return _recording; }
  size_t frames() const { return _replay.frames.size(); }

  // Stops recording; the replay, with `summary` as its summary, stays readable as result().
  const Replay& Finish(const std::string& summary);
  const Replay& result() const { return _replay; }

private:
  Replay _replay;
  std::shared_ptr<PreferenceReadLog::Log> _log;
  bool _recording = false;
  int32_t _axisX = 0, _axisY = 0;
  double _monotonic = 0;
  int64_t _wallMs = 0;
  long _lastSecond = -1;
};
