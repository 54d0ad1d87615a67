// FrameCoding: the frames section of a replay file (docs/replay-format.md, "Frames"). Each
// frame is coded against what the one before predicts, so a run of fixed steps costs a byte
// per 128 frames and a window frame, whose time and clocks vary, a byte or two:
//
// - the clocks either move as one fixed step moves them, or tick in whole milliseconds (the
//   window's clocks are read on a millisecond grid, and its frame time is the clocks' step),
//   stored as the change of the step; only other clocks are stored whole;
// - the axes are expected to repeat their last change.
//
// Decoding needs the clocks at the start (the run section) and refuses what it cannot read
// with `error` set ("damaged: ...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/Replay.h"

namespace FrameCoding {
std::string Encode(const std::vector<ReplayFrame>& frames, double startMonotonic, int64_t startWallMs);
bool Decode(std::string_view bytes, double startMonotonic, int64_t startWallMs, std::vector<ReplayFrame>& frames,
            std::string& error);

// The millisecond grid of ticking clocks: what a monotonic reading is stored as.
inline int64_t GridMs(double seconds) { return int64_t(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5)); }
inline double FromGridMs(int64_t ms) { return double(ms) / 1000.0; }
inline float StepSeconds(int64_t ms) { return float(double(ms) / 1000.0); }
}  // namespace FrameCoding
