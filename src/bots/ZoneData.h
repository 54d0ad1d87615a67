// ZoneData: one recorded territory, as a bot left it at the end of a match. A bot made later
// on the home screen starts with exactly this outline, placed where it was.
//
// Text form (the "botData" file and the shipped records): radius ";" x "," y ";" points, the
// points x "," y joined by "#", in outline order. Numbers are the shortest decimal text that
// reads back as the same 32-bit float, with "." as the decimal point whatever the device's
// language; the reader takes that and any other plain or exponent form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct ZoneData {
  float radius = 0;          // the zone's creation radius, arena units
  Vec2 zoneOffset{0, 0};     // its creation centre, where the participant is placed
  std::vector<Vec2> lstZonePoint;  // the outline, arena coordinates

  ZoneData() = default;
  ZoneData(float radius, Vec2 zoneOffset, std::vector<Vec2> lstZonePoint);

  // One record's text; none (with the reason in `why`) when a field is missing or a number
  // does not read. Fields after the third are ignored.
  static std::optional<ZoneData> Parse(std::string_view record, std::string* why = nullptr);
  std::string ToText() const;

  static std::string FloatText(float value);  // shortest round-trip text, "." decimal point
  static std::optional<float> ReadFloat(std::string_view text);  // finite values only
};
