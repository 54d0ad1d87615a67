// Floats to and from text, the same on every compiler: what is accepted, what is refused, and
// that written text is the shortest that reads back bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/core/FloatText.h"

namespace {
TEST(FloatTextTest, ParsesWholeNumbersOnly) {
  struct Case { const char* text; bool ok; float value; };
  const Case cases[] = {
      {"12", true, 12.0f}, {"-0.5", true, -0.5f}, {"1e3", true, 1000.0f}, {"0.1", true, 0.1f},
      {".5", true, 0.5f},  {"", false, 0},        {" 1", false, 0},      {"+1", false, 0},
      {"1 ", false, 0},    {"1x", false, 0},      {"0x10", false, 0},    {"abc", false, 0},
      {"inf", false, 0},   {"nan", false, 0},     {"1e40", false, 0},    {"-", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = FloatText::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (c.ok) EXPECT_EQ(*parsed, c.value);
  }
}

TEST(FloatTextTest, FixedIsTheShortestExactText) {
  EXPECT_EQ(FloatText::Fixed(0.1f), "0.1");
  EXPECT_EQ(FloatText::Fixed(12.0f), "12");
  EXPECT_EQ(FloatText::Fixed(-3.25f), "-3.25");
  EXPECT_EQ(FloatText::Fixed(0.0f), "0");
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-2000.0f, 2000.0f);
  for (int i = 0; i < 2000; ++i) {
    const float value = spread(random);
    const std::string text = FloatText::Fixed(value);
    const auto back = FloatText::Parse(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text;
    const size_t dot = text.find('.');
    if (dot != std::string::npos && text.size() - dot > 2) {  // one decimal fewer must not do
      const auto shorter = FloatText::Parse(text.substr(0, text.size() - 1));
      EXPECT_NE(*shorter, value) << text;
    }
  }
}
}  // namespace
