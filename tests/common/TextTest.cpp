// Countdown and money texts and the comma-joined lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameExtension.h"
#include "common/StringExtension.h"
#include "platform/storage/LogCapture.h"

namespace {
// Smaller units are cut off, not rounded: 3700 is one hour, one minute and 40 seconds and reads
// "1h:01". The leading unit has no padding, except that times under a minute show "00", and
// negative times read as zero.
TEST(CountdownTextTest, ShowsTheTwoLargestUnits) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},          {5, "00:05"},          {59, "00:59"},
      {60, "1:00"},          {65, "1:05"},          {754, "12:34"},
      {3599, "59:59"},       {3600, "1h:00"},       {3700, "1h:01"},
      {36000, "10h:00"},     {86399, "23h:59"},     {86400, "1d:00"},
      {86400 + 3600 + 61, "1d:01"},                 {2 * 86400 + 9 * 3600, "2d:09"},
      {12 * 86400 + 23 * 3600 + 3599, "12d:23"},    {-5, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameExtension::convertCountDownTimeToText(c.seconds), c.text) << c.seconds;
}

// Negative amounts are printed without separators, however large: -1500 stays "-1500".
TEST(MoneyTextTest, GroupsThousandsFromOneThousandOn) {
  struct Case {
    int64_t money;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},         {1000, "1,000"},         {10000, "10,000"},
      {100000, "100,000"}, {1200000, "1,200,000"}, {-1500, "-1500"},     {-999, "-999"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameExtension::MoneyLongFormat(c.money), c.text) << c.money;
  EXPECT_EQ(GameExtension::MoneyLongFormat(int(2147483647)), "2,147,483,647");
}

TEST(JoinedListTest, AddStringCharSkipsEmptySides) {
  struct Case {
    const char* value;
    const char* more;
    const char* text;
  } cases[] = {{"", "5", "5"}, {"4", "", "4"}, {"", "", ""}, {"4", "5", "4;5"}};
  for (const Case& c : cases) EXPECT_EQ(StringExtension::addStringChar(c.value, c.more, ";"), c.text);
}

// Zero or negative counts give an empty text. Copies of an empty element do too, without the bare
// separators ",,".
TEST(JoinedListTest, DefaultArrayHasOneCopyPerElement) {
  EXPECT_EQ(StringExtension::getDefaultStringArr(7, "0"), "0,0,0,0,0,0,0");
  EXPECT_EQ(StringExtension::getDefaultStringArr(1, "ab"), "ab");
  EXPECT_EQ(StringExtension::getDefaultStringArr(0, "0"), "");
  EXPECT_EQ(StringExtension::getDefaultStringArr(-3, "0"), "");
  EXPECT_EQ(StringExtension::getDefaultStringArr(3, ""), "");
}

TEST(JoinedListTest, ListsRoundTripThroughText) {
  const std::vector<int> days = {1, 0, -3, 2147483647, 0};
  const std::string text = StringExtension::convertListToString(days, ",");
  EXPECT_EQ(text, "1,0,-3,2147483647,0");
  // This holds for lists with at least one element. An empty list is written as "", which split
  // returns as one empty part, not as no parts.
  EXPECT_EQ(StringExtension::toListInt(StringExtension::split(text, ',')), days);
  EXPECT_EQ(StringExtension::convertListToString({}, ","), "");
}

TEST(JoinedListTest, SplitKeepsEmptyParts) {
  EXPECT_EQ(StringExtension::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(StringExtension::split("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(StringExtension::split("a,", ','), (std::vector<std::string>{"a", ""}));
}

// Bad parts become 0 rather than being dropped, so later elements keep their positions.
TEST(JoinedListTest, ABrokenStoredListReadsItsBadPartsAsZero) {
  LogCapture log;
  EXPECT_EQ(StringExtension::toListInt({"1", "x", " 2 ", "", "99999999999"}), (std::vector<int>{1, 0, 2, 0, 0}));
  // The three lines belong to "x", the empty part and the number too large for an int; the spaces
  // around 2 are accepted.
  EXPECT_EQ(log.Count("COMMON"), 3);
}
}  // namespace
