#include "replay/FrameCoding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"

namespace {
// Flags of a frame record; a byte with the top bit set is a run of 1..128 frames as predicted,
// one with 0x40 a short tick: a small step change and calendar error, perhaps the axes.
constexpr uint8_t kDt = 1, kAxes = 2, kClock = 4, kTick = 8, kKnownFlags = kDt | kAxes | kClock | kTick;
constexpr uint8_t kRunBit = 0x80, kShortTick = 0x40, kShortAxes = 0x20;
constexpr int64_t kShortStep = 4;  // step changes -4..3 ms, calendar errors -1..1 ms
constexpr uint64_t kMaxFrames = 1u << 24;
constexpr double kMaxTickSeconds = 1e12;       // clocks past this are stored whole
constexpr int64_t kMaxChange = int64_t(1) << 40;  // any stored change, steps or milliseconds

// What the decoder knows after a frame, and the encoder keeps in step with it.
struct State {
  float dt = 0;
  int32_t x = 0, y = 0;
  int64_t stepX = 0, stepY = 0;  // the axes' last change
  double monotonic = 0;          // the clocks during the last frame, as the player has them
  int64_t wallMs = 0;
  bool ticking = false;          // the last record ticked the clocks on the millisecond grid
  int64_t tickMs = 0;            // its step
};

// One record as stored: which parts it carries and their values.
struct Record {
  uint8_t flags = 0;
  float dt = 0;
  int64_t dx = 0, dy = 0;
  double monotonic = 0;
  int64_t wallMs = 0;
  int64_t stepChange = 0, wallError = 0;
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Tickable(double seconds) { return std::isfinite(seconds) && std::fabs(seconds) < kMaxTickSeconds; }

// The frame a record gives after `s` (a run frame is the empty record, ticking or not), and
// the state after it. False when the values leave what a frame can hold.
bool Apply(State& s, const Record& r, ReplayFrame& f) {
  const int64_t x = int64_t(s.x) + s.stepX + r.dx, y = int64_t(s.y) + s.stepY + r.dy;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
  f = ReplayFrame();
  f.axisX = int32_t(x);
  f.axisY = int32_t(y);
  if (r.flags & kClock) {
    f.clockSet = true;
    f.monotonic = r.monotonic;
    f.wallMs = r.wallMs;
    f.dt = (r.flags & kDt) ? r.dt : s.dt;
    s.ticking = false;
  } else if (r.flags & kTick) {
    if (!Tickable(s.monotonic)) return false;
    const int64_t step = s.tickMs + r.stepChange;
    const int64_t ms = FrameCoding::GridMs(s.monotonic) + step;
    int64_t wall = 0;
    if (__builtin_add_overflow(s.wallMs, step, &wall) || __builtin_add_overflow(wall, r.wallError, &wall)) return false;
    f.clockSet = true;
    f.monotonic = FrameCoding::FromGridMs(ms);
    f.wallMs = wall;
    f.dt = (r.flags & kDt) ? r.dt : FrameCoding::StepSeconds(step);
    s.ticking = true;
    s.tickMs = step;
  } else {
    f.dt = (r.flags & kDt) ? r.dt : s.dt;
    s.ticking = false;
  }
  if (!(f.dt >= 0 && f.dt <= 10) || !std::isfinite(f.monotonic)) return false;
  if (f.clockSet) {
    s.monotonic = f.monotonic;
    s.wallMs = f.wallMs;
  } else {
    // As the player's clock moves it (ManualClock::Advance).
    s.monotonic += double(f.dt);
    s.wallMs += int64_t(double(f.dt) * 1000.0 + 0.5);
  }
  s.stepX = x - s.x;
  s.stepY = y - s.y;
  s.x = f.axisX;
  s.y = f.axisY;
  s.dt = f.dt;
  return true;
}

// A run frame: ticking on with the same step, or the clocks moved by the same frame time.
Record RunRecord(const State& s) {
  Record r;
  if (s.ticking) r.flags = kTick;  // no change of step, no wall error
  return r;
}

bool Same(const ReplayFrame& a, const ReplayFrame& b) {
  if (!SameBits(a.dt, b.dt) || a.axisX != b.axisX || a.axisY != b.axisY || a.clockSet != b.clockSet) return false;
  return !a.clockSet || (a.monotonic == b.monotonic && a.wallMs == b.wallMs);
}

// The record that gives `f` after `s`.
Record RecordOf(const State& s, const ReplayFrame& f) {
  Record r;
  const int64_t expectX = int64_t(s.x) + s.stepX, expectY = int64_t(s.y) + s.stepY;
  if (f.axisX != expectX || f.axisY != expectY) {
    r.flags |= kAxes;
    r.dx = int64_t(f.axisX) - expectX;
    r.dy = int64_t(f.axisY) - expectY;
  }
  float expectDt = s.dt;
  if (f.clockSet) {
    bool ticked = false;
    if (Tickable(s.monotonic) && Tickable(f.monotonic)) {
      const int64_t step = FrameCoding::GridMs(f.monotonic) - FrameCoding::GridMs(s.monotonic);
      int64_t wall = 0;
      if (FrameCoding::FromGridMs(FrameCoding::GridMs(s.monotonic) + step) == f.monotonic &&
          !__builtin_add_overflow(s.wallMs, step, &wall) && !__builtin_sub_overflow(f.wallMs, wall, &wall) &&
          std::llabs(step - s.tickMs) < kMaxChange && std::llabs(wall) < kMaxChange) {
        ticked = true;
        r.flags |= kTick;
        r.stepChange = step - s.tickMs;
        r.wallError = wall;
        expectDt = FrameCoding::StepSeconds(step);
      }
    }
    if (!ticked) {
      r.flags |= kClock;
      r.monotonic = f.monotonic;
      r.wallMs = f.wallMs;
    }
  }
  if (!SameBits(f.dt, expectDt)) {
    r.flags |= kDt;
    r.dt = f.dt;
  }
  return r;
}

void Write(ByteWriter& w, const Record& r) {
  if ((r.flags & ~kAxes) == kTick && r.stepChange >= -kShortStep && r.stepChange < kShortStep &&
      std::llabs(r.wallError) <= 1) {
    w.U8(uint8_t(kShortTick | ((r.flags & kAxes) ? kShortAxes : 0) | ((r.stepChange + kShortStep) << 2) |
                 (r.wallError + 1)));
    if (r.flags & kAxes) {
      w.ZigZag(r.dx);
      w.ZigZag(r.dy);
    }
    return;
  }
  w.U8(r.flags);
  if (r.flags & kDt) w.F32(r.dt);
  if (r.flags & kAxes) {
    w.ZigZag(r.dx);
    w.ZigZag(r.dy);
  }
  if (r.flags & kClock) {
    w.F64(r.monotonic);
    w.ZigZag(r.wallMs);
  }
  if (r.flags & kTick) {
    w.ZigZag(r.stepChange);
    w.ZigZag(r.wallError);
  }
}

bool Read(ByteReader& in, uint8_t flags, Record& r) {
  if (flags & kShortTick) {
    r.flags = kTick | ((flags & kShortAxes) ? kAxes : 0);
    r.stepChange = int64_t((flags >> 2) & 7) - kShortStep;
    r.wallError = int64_t(flags & 3) - 1;
    if (r.wallError > 1) return false;
    flags = r.flags & kAxes;
  } else {
    r.flags = flags;
  }
  if (flags & kDt) in.F32(r.dt);
  if (flags & kAxes) {
    in.ZigZag(r.dx);
    in.ZigZag(r.dy);
  }
  if (flags & kClock) {
    in.F64(r.monotonic);
    in.ZigZag(r.wallMs);
  }
  if (flags & kTick) {
    in.ZigZag(r.stepChange);
    in.ZigZag(r.wallError);
  }
  return in.ok() && std::llabs(r.dx) <= kMaxChange && std::llabs(r.dy) <= kMaxChange &&
         std::llabs(r.stepChange) <= kMaxChange && std::llabs(r.wallError) <= kMaxChange;
}
}  // namespace

std::string FrameCoding::Encode(const std::vector<ReplayFrame>& frames, double startMonotonic, int64_t startWallMs) {
  std::string out;
  out.reserve(frames.size() + 16);
  ByteWriter w(out);
  w.Var(frames.size());
  State s;
  s.monotonic = startMonotonic;
  s.wallMs = startWallMs;
  size_t idle = 0;
  auto flushIdle = [&] {
    while (idle > 0) {
      const size_t n = std::min<size_t>(idle, 128);
      w.U8(uint8_t(kRunBit | (n - 1)));
      idle -= n;
    }
  };
  ReplayFrame made;
  for (const ReplayFrame& f : frames) {
    State next = s;
    if (Apply(next, RunRecord(s), made) && Same(made, f)) {
      ++idle;
      s = next;
      continue;
    }
    flushIdle();
    const Record r = RecordOf(s, f);
    Write(w, r);
    Apply(s, r, made);
  }
  flushIdle();
  return out;
}

bool FrameCoding::Decode(std::string_view bytes, double startMonotonic, int64_t startWallMs,
                         std::vector<ReplayFrame>& frames, std::string& error) {
  ByteReader in(bytes);
  uint64_t count = 0;
  if (!in.Var(count) || count > kMaxFrames || count > bytes.size() * 128) {
    error = "damaged: the frame count is not readable";
    return false;
  }
  frames.clear();
  frames.reserve(size_t(std::min<uint64_t>(count, 1u << 16)));
  State s;
  s.monotonic = startMonotonic;
  s.wallMs = startWallMs;
  auto impossible = [&] {
    error = "damaged: frame " + std::to_string(frames.size()) + " has an axis, a time or a clock out of range";
    return false;
  };
  ReplayFrame f;
  while (frames.size() < count) {
    uint8_t flags = 0;
    if (!in.U8(flags)) break;
    if (flags & kRunBit) {
      const size_t n = size_t(flags & 0x7F) + 1;
      if (frames.size() + n > count) {
        error = "damaged: more frames than the count says";
        return false;
      }
      for (size_t i = 0; i < n; ++i) {
        if (!Apply(s, RunRecord(s), f)) return impossible();
        frames.push_back(f);
      }
      continue;
    }
    if (!(flags & kShortTick) && ((flags & ~kKnownFlags) || ((flags & kClock) && (flags & kTick)))) {
      error = "damaged: frame " + std::to_string(frames.size()) + " has unknown flags";
      return false;
    }
    Record r;
    if (!Read(in, flags, r)) {
      if (!in.ok()) break;
      return impossible();
    }
    if (!Apply(s, r, f)) return impossible();
    frames.push_back(f);
  }
  if (frames.size() != count || !in.ok()) {
    error = "damaged: the frames end after " + std::to_string(frames.size()) + " of " + std::to_string(count);
    return false;
  }
  if (in.left() != 0) {
    error = "damaged: bytes left over after the last frame";
    return false;
  }
  return true;
}
