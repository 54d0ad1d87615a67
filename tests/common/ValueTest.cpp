// JSON text to values and the loose value conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/GameExtension.h"
#include "common/ObjectExtention.h"
#include "platform/storage/LogCapture.h"

namespace {
// The two readers never both accept a text. Single values such as 42 or null are valid JSON but
// are refused by both, as are empty and damaged texts.
TEST(JsonTextTest, EachReaderTakesOnlyItsKind) {
  struct Case {
    const char* text;
    bool object;
    bool array;
  } cases[] = {
      {R"({"a": 1, "b": [1, 2]})", true, false},
      {"[1, 2, 3]", false, true},
      {"{}", true, false},
      {"[]", false, true},
      {"42", false, false},
      {R"("text")", false, false},
      {"null", false, false},
      {"", false, false},
      {"{\"a\": ", false, false},
      {"not json", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameExtension::convertStringToJson(c.text).has_value(), c.object) << c.text;
    EXPECT_EQ(GameExtension::convertStringToJsonToList(c.text).has_value(), c.array) << c.text;
  }
}

TEST(JsonTextTest, NumbersKeepTheirKind) {
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; passing through one
  // would give 9007199254740992.
  const auto map = GameExtension::convertStringToJson(R"({"i": 9007199254740993, "f": 2.5, "s": "x", "b": true})");
  ASSERT_TRUE(map);
  EXPECT_TRUE((*map)["i"].is_number_integer());
  EXPECT_EQ((*map)["i"].get<int64_t>(), 9007199254740993);  // not rounded through a double
  EXPECT_TRUE((*map)["f"].is_number_float());
  // The conversion goes through the value's text, and this shows that no digit is lost on that way
  // either.
  EXPECT_EQ(ObjectExtention::toLong((*map)["i"]), 9007199254740993);
}

// A value is first turned into text and that text is then parsed, so a number and a string with
// the same text give the same result. Each refused conversion yields 0 and one log line, which bad
// counts: 2.5 fails as int and as long but not as float, giving 2, while 5000000000 fails only as
// int, giving 1.
TEST(ValueConversionTest, ValuesConvertThroughTheirText) {
  struct Case {
    Json value;
    int asInt;
    int64_t asLong;
    float asFloat;
    int bad;  // conversions of the three that are refused (logged, 0)
  } cases[] = {
      {Json(42), 42, 42, 42.0f, 0},
      {Json(-7), -7, -7, -7.0f, 0},
      {Json("12"), 12, 12, 12.0f, 0},
      {Json(" +12 "), 12, 12, 12.0f, 0},
      {Json(2.5), 0, 0, 2.5f, 2},          // "2.5" is no integer
      {Json(3.0), 3, 3, 3.0f, 0},          // its text is "3"
      {Json("1e3"), 0, 0, 1000.0f, 2},
      {Json(5000000000LL), 0, 5000000000LL, 5e9f, 1},  // too big for an int
      {Json("abc"), 0, 0, 0.0f, 3},
      {Json(""), 0, 0, 0.0f, 3},
      {Json(nullptr), 0, 0, 0.0f, 3},
      {Json("0x1A"), 0, 0, 0.0f, 3},       // no hex
      {Json("nan"), 0, 0, 0.0f, 3},
      {Json("inf"), 0, 0, 0.0f, 3},
      {Json("1e39"), 0, 0, 0.0f, 3},       // beyond a float
      {Json("+-1"), 0, 0, 0.0f, 3},
      {Json("1 2"), 0, 0, 0.0f, 3},
      {Json(true), 0, 0, 0.0f, 3},         // "True" is no number
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count from including lines of the cases before it.
    LogCapture log;
    EXPECT_EQ(ObjectExtention::toInt(c.value), c.asInt) << c.value.dump();
    EXPECT_EQ(ObjectExtention::toLong(c.value), c.asLong) << c.value.dump();
    EXPECT_FLOAT_EQ(ObjectExtention::toFloat(c.value), c.asFloat) << c.value.dump();
    EXPECT_EQ(log.Count("COMMON"), c.bad) << c.value.dump();
  }
}

TEST(ValueConversionTest, TextOverloadsParseTheTextItself) {
  LogCapture log;
  EXPECT_EQ(ObjectExtention::toInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(ObjectExtention::toInt("2147483648"), 0);
  // The fallback is used only when parsing fails; a readable text wins over it.
  EXPECT_EQ(ObjectExtention::toInt(std::string("17"), -1), 17);
  EXPECT_EQ(ObjectExtention::toInt("x", -1), -1) << "the caller's fallback";
  EXPECT_EQ(ObjectExtention::toLong("-9223372036854775808"), INT64_MIN);
  EXPECT_FLOAT_EQ(ObjectExtention::toFloat("  -0.25 "), -0.25f);
  EXPECT_FLOAT_EQ(ObjectExtention::toFloat(".5"), 0.5f);
  // The two lines come from 2147483648, one past the largest int, and from "x". Passing a fallback
  // changes the result but does not silence the log.
  EXPECT_EQ(log.Count("COMMON"), 2);
}

// There is no zero or non-zero rule: 1 and "1" are refused just like "yes". A refusal also returns
// false, so only the log line tells it from a real false.
TEST(ValueConversionTest, BoolsAreTrueOrFalseInAnyCase) {
  struct Case {
    Json value;
    bool result;
    bool refused;
  } cases[] = {
      {Json(true), true, false},     {Json(false), false, false},  {Json("TRUE"), true, false},
      {Json(" false "), false, false}, {Json("tRuE"), true, false}, {Json("1"), false, true},
      {Json(1), false, true},        {Json("yes"), false, true},   {Json(nullptr), false, true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(ObjectExtention::toBool(c.value), c.result) << c.value.dump();
    EXPECT_EQ(log.Count("COMMON"), c.refused ? 1 : 0) << c.value.dump();
  }
}

// Casts check the kind and never convert: the string "[1]" looks like a list but is not parsed.
// Test the result before reading through it, as a mismatch gives an empty one.
TEST(ValueCastTest, CastsReturnTheValueOnlyWhenItIsThatKind) {
  const Json object = Json::parse(R"({"a": [1, 2]})");
  const Json list = Json::parse("[1, 2, 3]");
  ASSERT_TRUE(ObjectExtention::toDictionary(object));
  EXPECT_EQ(*ObjectExtention::toDictionary(object), object);
  EXPECT_FALSE(ObjectExtention::toDictionary(list));
  ASSERT_TRUE(ObjectExtention::castToList(list));
  EXPECT_EQ(*ObjectExtention::castToList(list), list);
  EXPECT_FALSE(ObjectExtention::castToList(object));
  EXPECT_FALSE(ObjectExtention::castToList(Json("[1]")));
  // A list read from JSON holds values, not ints.
  EXPECT_FALSE(ObjectExtention::castToListInt(list));
}

TEST(ValueTextTest, ListsAndObjectsHaveNoTextForm) {
  // Never printed: a value from outside may nest as deep as the reader allows.
  for (const char* text : {"[1, [2]]", R"({"a": {"b": 1}})"}) {
    LogCapture log;
    const Json value = Json::parse(text);
    EXPECT_EQ(ObjectExtention::toText(value), "") << text;
    // The empty text then fails to parse as a number, so the caller's fallback of 7 comes back.
    EXPECT_EQ(ObjectExtention::toInt(value, 7), 7) << text;
    EXPECT_EQ(log.Count("COMMON"), 3) << text;  // toText, then toText and the refusal inside toInt
  }
}

// Each pair of digits is one channel divided by 255, so 8D is 141 / 255. Alpha comes last and is
// read only when there are exactly 8 characters: "FF000000" is fully transparent red, while with 7
// or 9 the extra characters are ignored.
TEST(HexColorTest, ReadsRgbAndOptionalAlpha) {
  struct Case {
    const char* hex;
    Color color;
  } cases[] = {
      {"8DFEFF", {141 / 255.0f, 254 / 255.0f, 1, 1}},
      {"8dfeff", {141 / 255.0f, 254 / 255.0f, 1, 1}},
      {"00000080", {0, 0, 0, 128 / 255.0f}},
      {"FF000000", {1, 0, 0, 0}},
      {"0099FF7", {0, 0x99 / 255.0f, 1, 1}},     // 7 characters: alpha 1
      {"0099FF123", {0, 0x99 / 255.0f, 1, 1}},   // 9 characters: alpha 1
  };
  for (const Case& c : cases) EXPECT_EQ(GameExtension::ConvertHexStringToColor(c.hex), c.color) << c.hex;
}

// Fewer than six characters are refused, with no short three-digit form. A leading # is not
// skipped but counts as a bad digit, and one bad pair spoils the whole color, as in "0000ZZ80".
// White is also a valid color, so the log line is what marks the failure.
TEST(HexColorTest, BadTextGivesWhiteWithALogLine) {
  for (const char* hex : {"", "FFF", "8DFEF", "#8DFEFF", "GG0000", "0000ZZ80"}) {
    LogCapture log;
    EXPECT_EQ(GameExtension::ConvertHexStringToColor(hex), Color::White()) << hex;
    EXPECT_EQ(log.Count("COMMON"), 1) << hex;
  }
}
}  // namespace
