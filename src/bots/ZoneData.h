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

// Records come from a file anyone can edit, so a loaded record must pass Check before a bot
// wears it: finite numbers near the arena, 3 to kMaxPoints distinct points, an area. What a
// record costs to read is bounded too: a point field longer than kMaxPoints stops there.
struct ZoneData {
  static constexpr size_t kMaxPoints = 3000;        // real territories stay well below
  static constexpr float kMaxCoordinate = 1000.0f;  // arena units from the centre, any axis
  static constexpr double kMinArea = 0.01;          // arena units²

  float radius = 0;          // the zone's creation radius, arena units
  Vec2 zoneOffset{0, 0};     // its creation centre, where the participant is placed
  std::vector<Vec2> lstZonePoint;  // the outline, arena coordinates

  ZoneData() = default;
  ZoneData(float radius, Vec2 zoneOffset, std::vector<Vec2> lstZonePoint);

  // One record's text; none (with the reason in `why`) when a field is missing, a number does
  // not read or there are more than kMaxPoints points. Fields after the third are ignored.
  static std::optional<ZoneData> Parse(std::string_view record, std::string* why = nullptr);
  // Whether a bot may wear the record: radius and every coordinate within kMaxCoordinate,
  // 3 to kMaxPoints points once repeats of a point in a row are dropped (they are dropped
  // here), and an area of at least kMinArea. False with the reason in `why`.
  bool Check(std::string* why = nullptr);
  // Every point within `margin` of the box [lo, hi] (the arena's bounds).
  bool LiesNear(Vec2 lo, Vec2 hi, float margin) const;
  std::string ToText() const;

  static std::string FloatText(float value);  // shortest round-trip text, "." decimal point
  static std::optional<float> ReadFloat(std::string_view text);  // finite values only
};
