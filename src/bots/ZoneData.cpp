/*
 * Reads, checks and writes territory records. Parse walks the text through views and accepts
 * whatever has the right shape, Check then judges the values and may shorten the outline, and
 * ToText writes the three-field form back. A failure comes back as false or an empty optional,
 * with a reason for callers that pass a string.
 */
#include "bots/ZoneData.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatText.h"

namespace {
// ReadFloat trims every number this way, so blanks around separators or a carriage return at the
// record's end do no harm.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Walks the pieces of a text between `separator`s, one at a time (empty pieces included),
// so a long field is never split into a list first.
class Pieces {
public:
  Pieces(std::string_view text, char separator) : _text(text), _separator(separator) {}
  bool Next(std::string_view& piece) {
    if (_done) return false;
    const size_t at = _text.find(_separator, _start);
    if (at == std::string_view::npos) {
      // A trailing separator leaves _start at the text's end, where substr still gives an empty
      // piece: "a;" yields "a" and then "". Hence the end is marked by _done, not by _start.
      piece = _text.substr(_start);
      _done = true;
    } else {
      piece = _text.substr(_start, at - _start);
      _start = at + 1;
    }
    return true;
  }

private:
  // Not owned: the text must outlive this walker and the pieces it hands out.
  std::string_view _text;
  char _separator;
  size_t _start = 0;
  bool _done = false;
};

std::optional<Vec2> ReadPoint(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = ZoneData::ReadFloat(text.substr(0, comma));
  const auto y = ZoneData::ReadFloat(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Vec2(*x, *y);
}

// Written on failure only, so after a success the caller's string keeps its earlier content.
void Say(std::string* why, const char* reason) {
  if (why) *why = reason;
}
}  // namespace

ZoneData::ZoneData(float radius, Vec2 zoneOffset, std::vector<Vec2> lstZonePoint)
    : radius(radius), zoneOffset(zoneOffset), lstZonePoint(std::move(lstZonePoint)) {}

std::optional<float> ZoneData::ReadFloat(std::string_view text) { return ::FloatText::Parse(Trim(text)); }

std::string ZoneData::FloatText(float value) {
  // Fixed notation keeps exponents out of the file; it is still the shortest round trip.
  return ::FloatText::Fixed(value);
}

std::optional<ZoneData> ZoneData::Parse(std::string_view record, std::string* why) {
  std::string_view fields[3];
  Pieces fieldPieces(record, ';');
  for (std::string_view& field : fields)
    if (!fieldPieces.Next(field)) {
      Say(why, "fewer than three fields");
      return std::nullopt;
    }
  ZoneData data;
  const auto radius = ReadFloat(fields[0]);
  if (!radius) {
    Say(why, "the radius is not a number");
    return std::nullopt;
  }
  data.radius = *radius;
  const auto offset = ReadPoint(fields[1]);
  if (!offset) {
    Say(why, "the offset is not two numbers");
    return std::nullopt;
  }
  data.zoneOffset = *offset;
  // An empty third field still yields one empty piece, which ReadPoint refuses. A record without
  // points, or with a "#" at the end, therefore fails here.
  Pieces points(fields[2], '#');
  for (std::string_view piece; points.Next(piece);) {
    // Tested before the piece is read: 3000 points pass, and a 3001st piece ends the walk whatever
    // it holds.
    if (data.lstZonePoint.size() == kMaxPoints) {
      Say(why, "more than the allowed number of points");
      return std::nullopt;
    }
    const auto p = ReadPoint(piece);
    if (!p) {
      Say(why, "a point is not two numbers");
      return std::nullopt;
    }
    data.lstZonePoint.push_back(*p);
  }
  return data;
}

bool ZoneData::Check(std::string* why) {
  auto near = [](float v) { return std::isfinite(v) && std::abs(v) <= kMaxCoordinate; };
  if (!near(radius) || radius <= 0) {
    Say(why, "the radius is not a positive size near the arena");
    return false;
  }
  if (!near(zoneOffset.x) || !near(zoneOffset.y)) {
    Say(why, "the offset lies far from the arena");
    return false;
  }
  std::vector<Vec2>& o = lstZonePoint;
  for (const Vec2& p : o)
    if (!near(p.x) || !near(p.y)) {
      Say(why, "a point lies far from the arena");
      return false;
    }
  // unique drops only neighbouring repeats, and the loop below drops a closing copy of the first
  // point: A,B,B,C,A becomes A,B,C. A point revisited later in the outline stays. The count is
  // tested afterwards, so repeats cannot make up the minimum of three.
  o.erase(std::unique(o.begin(), o.end()), o.end());
  while (o.size() > 1 && o.back() == o.front()) o.pop_back();
  if (o.size() < 3 || o.size() > kMaxPoints) {
    Say(why, o.size() < 3 ? "fewer than three distinct points" : "more than the allowed number of points");
    return false;
  }
  double twiceArea = 0;  // in doubles: thousands of float products lose the small areas
  // Shoelace sum, with j one corner behind i and starting at the last to close the outline. The
  // square (0,0) (2,0) (2,2) (0,2) sums to 8, an area of 4; the opposite winding gives -8, hence
  // the abs.
  for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
    twiceArea += double(o[j].x) * double(o[i].y) - double(o[i].x) * double(o[j].y);
  if (!(std::abs(twiceArea) / 2 >= kMinArea)) {  // a NaN fails too
    Say(why, "the outline has no area");
    return false;
  }
  return true;
}

bool ZoneData::LiesNear(Vec2 lo, Vec2 hi, float margin) const {
  auto within = [&](Vec2 p) {
    return p.x >= lo.x - margin && p.x <= hi.x + margin && p.y >= lo.y - margin && p.y <= hi.y + margin;
  };
  // The centre must lie inside too; with an empty outline it alone decides.
  if (!within(zoneOffset)) return false;
  return std::all_of(lstZonePoint.begin(), lstZonePoint.end(), within);
}

std::string ZoneData::ToText() const {
  std::string text = FloatText(radius) + ";" + FloatText(zoneOffset.x) + "," + FloatText(zoneOffset.y) + ";";
  for (size_t i = 0; i < lstZonePoint.size(); ++i) {
    if (i > 0) text += '#';
    text += FloatText(lstZonePoint[i].x);
    text += ',';
    text += FloatText(lstZonePoint[i].y);
  }
  return text;
}
