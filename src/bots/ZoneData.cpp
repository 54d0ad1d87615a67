#include "bots/ZoneData.h"

#include <cmath>

#include "platform/core/FloatText.h"

namespace {
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The pieces of `text` between `separator`s, empty pieces kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<Vec2> ReadPoint(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = ZoneData::ReadFloat(text.substr(0, comma));
  const auto y = ZoneData::ReadFloat(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Vec2(*x, *y);
}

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
  const std::vector<std::string_view> fields = Split(record, ';');
  if (fields.size() < 3) {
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
  for (std::string_view piece : Split(fields[2], '#')) {
    const auto p = ReadPoint(piece);
    if (!p) {
      Say(why, "a point is not two numbers");
      return std::nullopt;
    }
    data.lstZonePoint.push_back(*p);
  }
  return data;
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
