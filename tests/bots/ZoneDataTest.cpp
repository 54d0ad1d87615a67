// The recorded-territory text: records read back exactly as written, and damaged ones are
// refused rather than half read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bots/ZoneData.h"

namespace {
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSame(const ZoneData& a, const ZoneData& b) {
  EXPECT_TRUE(SameBits(a.radius, b.radius)) << a.radius << " vs " << b.radius;
  EXPECT_TRUE(SameBits(a.zoneOffset.x, b.zoneOffset.x) && SameBits(a.zoneOffset.y, b.zoneOffset.y));
  ASSERT_EQ(a.lstZonePoint.size(), b.lstZonePoint.size());
  for (size_t i = 0; i < a.lstZonePoint.size(); ++i)
    EXPECT_TRUE(SameBits(a.lstZonePoint[i].x, b.lstZonePoint[i].x) && SameBits(a.lstZonePoint[i].y, b.lstZonePoint[i].y))
        << "point " << i;
}

TEST(ZoneDataText, ReadsTheDocumentedExample) {
  const auto r = ZoneData::Parse("3;10.5,-4;9,-4#9.5,-3.2");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->radius, 3.0f);
  EXPECT_EQ(r->zoneOffset, Vec2(10.5f, -4));
  ASSERT_EQ(r->lstZonePoint.size(), 2u);
  EXPECT_EQ(r->lstZonePoint[0], Vec2(9, -4));
  EXPECT_EQ(r->lstZonePoint[1], Vec2(9.5f, -3.2f));
}

TEST(ZoneDataText, WritesPlainDecimalsThatReadBackBitForBit) {
  const ZoneData records[] = {
      {3, {10.5f, -4}, {{9, -4}, {9.5f, -3.2f}}},
      {4.123456f, {-12.5f, 0}, {{0.1f, 0.2f}, {1e-5f, -1e-6f}, {123456.7f, -98765.43f}, {-0.0f, 7}}},
      {3, {0, 0}, {{1.5f, 2.5f}}},  // one point: an outline of one point
      {2.9999998f, {1.0f / 3, -2.0f / 3}, {{3.14159274f, 2.71828175f}, {-1.17549435e-38f, 3.4e38f}, {5, 5}}},
  };
  for (const ZoneData& written : records) {
    const std::string text = written.ToText();
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const auto read = ZoneData::Parse(text);
    ASSERT_TRUE(read) << text;
    ExpectSame(*read, written);
  }
  EXPECT_EQ(ZoneData({3, {10.5f, -4}, {{9, -4}, {9.5f, -3.2f}}}).ToText(), "3;10.5,-4;9,-4#9.5,-3.2");
}

TEST(ZoneDataText, AcceptsOtherNumberFormsAndIgnoresExtraFields) {
  const auto r = ZoneData::Parse(" 3.0 ;1e1,-2.50;1E-1,4\n;more;fields");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->radius, 3.0f);
  EXPECT_EQ(r->zoneOffset, Vec2(10, -2.5f));
  ASSERT_EQ(r->lstZonePoint.size(), 1u);
  EXPECT_EQ(r->lstZonePoint[0], Vec2(0.1f, 4));
}

TEST(ZoneDataText, RefusesDamagedRecords) {
  const char* damaged[] = {
      "",                      // nothing
      "garbage",               // one field
      "3;1,2",                 // no points
      "x;1,2;3,4",             // radius not a number
      "3;1;3,4",               // offset of one number
      "3;1,2,;3,4",            // offset's y empty
      "3;1,2;",                // empty point field
      "3;1,2;3,4#5",           // a point of one number
      "3;1,2;3,4#",            // trailing separator
      "3;1,2;3,4#5,6x",        // junk after a number
      "3;1,2;3,4,5",           // a point of three numbers
      "3;nan,2;3,4",           // not finite
      "3;1,2;inf,4",
      "3;1,2;1e99,4",          // out of float range
      "3,5;1,2;3,4",           // a comma as the decimal point
  };
  for (const char* text : damaged) {
    std::string why;
    EXPECT_FALSE(ZoneData::Parse(text, &why)) << '"' << text << '"';
    EXPECT_FALSE(why.empty()) << '"' << text << '"';
  }
}
}  // namespace

namespace {
TEST(ZoneDataText, ReadingStopsAtTheLargestOutlineARecordMayHold) {
  // The reader gives up at the first point past the cap instead of reading a huge field through.
  std::string record = "3;0,0;1,1";
  for (size_t i = 1; i < ZoneData::kMaxPoints; ++i) record += "#1,1";
  EXPECT_TRUE(ZoneData::Parse(record));
  std::string why;
  EXPECT_FALSE(ZoneData::Parse(record + "#1,1", &why));
  EXPECT_NE(why.find("number of points"), std::string::npos) << why;
}
}  // namespace
