/*
 * Turns the roster's bot text into compact bytes and back, with the roster's own parser and
 * formatter at either end. Both directions walk one field order: record count, then per record
 * radius, offset, point count and point changes. The changes start again from zero at each record,
 * so writer and reader must reset at the same place.
 */
#include "replay/RecordCoding.h"

#include <climits>
#include <cstring>
#include <vector>

#include "bots/BotRoster.h"
#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"

namespace {
// Widened to 64 bits so a difference of two patterns cannot overflow: 1.0f to 1.5f is 0x3FC00000 -
// 0x3F800000 = 0x400000.
int64_t Bits(float v) {
  int32_t b;
  std::memcpy(&b, &v, 4);
  return b;
}

float FromBits(int64_t bits) {
  const int32_t b = int32_t(bits);
  float v;
  std::memcpy(&v, &b, 4);
  return v;
}
}  // namespace

std::optional<std::string> RecordCoding::Encode(std::string_view text) {
  const std::vector<ZoneData> records = BotRoster::ParseBotData(text);
  if (records.empty() || records.size() > kMaxRecords || BotRoster::FormatBotData(records) != text) return std::nullopt;
  std::string out;
  ByteWriter w(out);
  w.Var(records.size());
  size_t points = 0;
  for (const ZoneData& r : records) {
    w.F32(r.radius);
    w.F32(r.zoneOffset.x);
    w.F32(r.zoneOffset.y);
    w.Var(r.lstZonePoint.size());
    points += r.lstZonePoint.size();
    int64_t x = 0, y = 0;
    for (const Vec2& p : r.lstZonePoint) {
      w.ZigZag(Bits(p.x) - x);
      w.ZigZag(Bits(p.y) - y);
      x = Bits(p.x);
      y = Bits(p.y);
    }
  }
  if (points > kMaxPoints) return std::nullopt;
  return out;
}

std::optional<std::string> RecordCoding::Decode(std::string_view bytes) {
  ByteReader in(bytes);
  uint64_t count = 0;
  if (!in.Var(count) || count == 0 || count > kMaxRecords || count > bytes.size()) return std::nullopt;
  std::vector<ZoneData> records(static_cast<size_t>(count));
  uint64_t points = 0;
  for (ZoneData& r : records) {
    uint64_t n = 0;
    if (!in.F32(r.radius) || !in.F32(r.zoneOffset.x) || !in.F32(r.zoneOffset.y) || !in.Var(n)) return std::nullopt;
    points += n;
    // Checked before the resize, so a false count cannot allocate much. The test against the bytes
    // left also catches an n so large that the sum wrapped.
    if (points > kMaxPoints || n > in.left()) return std::nullopt;
    r.lstZonePoint.resize(size_t(n));
    int64_t x = 0, y = 0;
    for (Vec2& p : r.lstZonePoint) {
      int64_t dx = 0, dy = 0;
      if (!in.ZigZag(dx) || !in.ZigZag(dy)) return std::nullopt;
      x += dx;
      y += dy;
      if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return std::nullopt;
      p = {FromBits(x), FromBits(y)};
    }
  }
  if (in.left() != 0) return std::nullopt;
  return BotRoster::FormatBotData(records);
}
