/*
 * Builds a Replay while a match runs. Begin copies the start data, reads the data files and
 * installs an axis filter; the filter keeps the latest rounded axes, and EndFrame turns them into
 * one frame per step. Action stamps an action with the index of the frame still to come. Finish
 * removes the filter and adds the preference reads gathered through the wrapped store, so
 * WrapStore has to come first for these to be recorded.
 */
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "bots/BotRoster.h"
#include "game/GameManager.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"
#include "platform/storage/AppData.h"
#include "replay/BuildIdentity.h"
#include "replay/TerritoryHash.h"

namespace {
// 2^30 is well inside int32_t, so the cast after the clamp is defined even for infinite input.
constexpr double kAxisLimit = double(1 << 30);

// 0.3 becomes 76.8, rounds to 77, and the game reads back 77/256 = 0.30078125.
int32_t QuantizeAxis(float value) {
  const double q = std::nearbyint(double(value) * ReplayFrame::kAxisSteps);
  if (!(q == q)) return 0;  // NaN reads as centred
  return int32_t(std::clamp(q, -kAxisLimit, kAxisLimit));
}
}  // namespace

const std::vector<std::string>& ReplayRecorder::DataFiles() {
  static const std::vector<std::string> files = {"botData", "settings.json"};
  return files;
}

std::unique_ptr<PreferenceStore> ReplayRecorder::WrapStore(std::unique_ptr<PreferenceStore> inner) {
  _log = std::make_shared<PreferenceReadLog::Log>();
  return std::make_unique<PreferenceReadLog>(std::move(inner), _log);
}

void ReplayRecorder::Begin(const Replay& start) {
  _replay = start;
  _replay.buildId = BuildIdentity::buildId();
  _replay.contentDigest = BuildIdentity::contentDigest();
  _replay.frames.clear();
  // 60 s at 0.02 s a frame reserves 3000 + 64 entries; the 1 ms floor avoids dividing by a zero
  // frame time. A longer match just grows the vector.
  _replay.frames.reserve(size_t(std::max(0.0, start.seconds) / std::max(start.frameTime, 1e-3f)) + 64);
  _replay.actions.clear();
  _replay.checkpoints.clear();
  _replay.files.clear();
  for (const std::string& name : DataFiles()) {
    ReplayDataFile& f = _replay.files.emplace_back();
    f.name = name;
    if (auto bytes = AppData::ReadBytes(name)) {
      f.present = true;
      f.bytes = std::move(*bytes);
    }
  }
  _monotonic = _replay.startMonotonic = Clock::MonotonicSeconds();
  _wallMs = _replay.startWallMs = Clock::WallMilliseconds();
  _axisX = _axisY = 0;
  _lastSecond = -1;
  _recording = true;
  // The lambda holds `this`, so the recorder must stay in place until Finish takes the filter out.
  Input::SetAxisFilter([this](std::string_view name, float value) {
    const int32_t q = QuantizeAxis(value);
    (name == "Horizontal" ? _axisX : _axisY) = q;
    return float(q) / float(ReplayFrame::kAxisSteps);
  });
}

void ReplayRecorder::ForgetReads() {
  if (!_log) return;
  _log->active = true;
  _log->firstReads.clear();
  _log->touched.clear();
}

void ReplayRecorder::EndFrame(float dt) {
  if (!_recording) return;
  ReplayFrame& f = _replay.frames.emplace_back();
  f.dt = dt;
  f.axisX = _axisX;
  f.axisY = _axisY;
  // One fixed step moves the clocks as ManualClock::Advance does; anything else is stored.
  const double predictedMono = _monotonic + double(dt);
  // Rounds to whole milliseconds: a dt of 1/60 s adds 17. The comparison below is exact, so the
  // slightest difference in either clock stores both.
  const int64_t predictedWall = _wallMs + int64_t(double(dt) * 1000.0 + 0.5);
  _monotonic = Clock::MonotonicSeconds();
  _wallMs = Clock::WallMilliseconds();
  if (_monotonic != predictedMono || _wallMs != predictedWall) {
    f.clockSet = true;
    f.monotonic = _monotonic;
    f.wallMs = _wallMs;
  }
  const long second = long(std::floor(Time::unscaledTime));
  if (second != _lastSecond) {
    _lastSecond = second;
    // The index is that of the frame just added; a step that crosses several seconds still gives
    // one checkpoint.
    _replay.checkpoints.push_back({uint32_t(_replay.frames.size() - 1), TerritoryHash()});
  }
}

void ReplayRecorder::Action(ReplayAction::Kind kind, int64_t value) {
  if (_recording) _replay.actions.push_back({uint32_t(_replay.frames.size()), kind, value});
}

const Replay& ReplayRecorder::Finish(const std::string& summary) {
  if (_recording) Input::SetAxisFilter({});
  _recording = false;
  if (_log) {
    _log->active = false;
    _replay.prefs = _log->firstReads;
  }
  // The stored bot records can be far larger than the match: only those it drew are kept.
  if (const GameManager* game = GameManager::api())
    for (ReplayDataFile& f : _replay.files)
      if (f.name == BotRoster::kFileName && f.present) {
        // When no records were drawn the text is empty, and the file is then recorded as absent.
        f.bytes = game->botRoster.DrawnRecordsText();
        f.present = !f.bytes.empty();
      }
  _replay.summary = summary;
  return _replay;
}
