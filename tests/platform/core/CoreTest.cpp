// The seeded generator's ranges and JSON reading of malformed text.
#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/Random.h"

namespace {
TEST(RandomTest, RangesAndReproducibility) {
  Random::InitState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3) << "the upper bound of the int range is exclusive";
    sawLow |= v == -2;
    sawHigh |= v == 2;
    const float f = Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);

  Random::InitState(42);
  const uint64_t a = Random::Next();
  Random::InitState(42);
  EXPECT_EQ(Random::Next(), a);
}

TEST(JsonTest, MalformedTextIsNone) {
  for (const char* bad : {"", "{", "[1,", "{\"a\":}", "nul", "\xff\xfe"}) EXPECT_FALSE(ParseJson(bad)) << bad;
  auto ok = ParseJson(R"({"a":[1,2.5,"x",true,null]})");
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)["a"][1].get<double>(), 2.5);
  EXPECT_EQ(WriteJson(*ok), R"({"a":[1,2.5,"x",true,null]})");
}
}  // namespace
