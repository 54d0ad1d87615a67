// FuzzSupport: what the fuzz entries share. FUZZ_CHECK aborts with the failed condition (so
// the fuzzer records the input and the replay test fails); FuzzReader turns bytes into values,
// small plausible ones most of the time and any bit pattern (NaN, infinities, huge) when the
// input asks; FuzzQuiet drops log lines, which every parser writes on bad input.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)

class FuzzReader {
public:
  FuzzReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

  bool Empty() const { return _at >= _size; }
  size_t Left() const { return _size - _at; }

  uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(Byte()) << (8 * i);
    return v;
  }
  uint64_t U64() { return uint64_t(U32()) | uint64_t(U32()) << 32; }

  // A coordinate: a tag byte, then mostly a grid value within ±128 arena units (1/4 steps,
  // so points repeat and edges touch), sometimes a large one, sometimes raw float bits.
  float Coordinate() {
    const uint8_t tag = Byte();
    if (tag < 224) return float(int16_t(uint16_t(Byte()) | uint16_t(tag & 3) << 8) - 512) * 0.25f;
    if (tag < 248) return float(int32_t(U32())) * 1e-3f;
    float f;
    const uint32_t bits = U32();
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  Vec2 Point() {
    const float x = Coordinate();
    return {x, Coordinate()};
  }
  // Points until `count` are read or the bytes run out.
  std::vector<Vec2> Points(size_t count) {
    std::vector<Vec2> out;
    while (out.size() < count && !Empty()) out.push_back(Point());
    return out;
  }
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(_data) + _at, _size - _at);
    _at = _size;
    return rest;
  }

private:
  const uint8_t* _data;
  size_t _size;
  size_t _at = 0;
};

inline bool AllFinite(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Coordinates a match can produce (the arena is a few hundred units across), with room to
// spare. Geometry answers are checked for these; beyond them (and for non-finite points) the
// routines need only return, without undefined behaviour, hangs or crashes.
constexpr float kPlausibleExtent = 1e5f;
inline bool AllPlausible(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!(std::abs(p.x) <= kPlausibleExtent) || !(std::abs(p.y) <= kPlausibleExtent)) return false;
  return true;
}

// Splits `text` at the first occurrence of `separator`: the part before it, and after it.
inline std::pair<std::string_view, std::string_view> SplitOnce(std::string_view text, std::string_view separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + separator.size())};
}

// Log lines dropped from here on (kept when VANTREL_FUZZ_LOG is set); cheap to call every run.
void FuzzQuiet();
// Warning and error lines written since the process started (after the first FuzzQuiet), so
// an entry can tell a refusal the code logged from one it kept silent.
size_t FuzzWarnings();

// An empty scratch folder of this process (made on first use), set as the app data folder.
const std::string& FuzzDataFolder();
void ClearFuzzDataFolder();  // removes everything inside it
