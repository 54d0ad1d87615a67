// The seeded generator's ranges and JSON reading of malformed text.
#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
// Checks the random generator, the JSON reader and the log through their public calls. The
// generator and the log's sink are global: a test seeds the first before drawing, and puts a sink
// that writes into its own locals back to null before they go. Limits are tried on both sides, at
// the last value accepted and the first refused.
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
  // 10000 draws over the five values -2 to 2, so a missing end value means a wrong range and not
  // bad luck.
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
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
TEST(JsonTest, TextsOverTheLimitsAreNoneWithALine) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view tag, std::string_view) { lines.emplace_back(tag); });
  // 80 000 levels in 160 KB: parsing it, even once, would overflow the stack.
  EXPECT_FALSE(ParseJson(std::string(80000, '[') + std::string(80000, ']')));
  EXPECT_FALSE(ParseJson(std::string(40000, '{') + "\"a\":1" + std::string(40000, '}')));
  const auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
  EXPECT_TRUE(ParseJson(nested(64)));
  EXPECT_FALSE(ParseJson(nested(65)));
  // nested(3) is "[[[]]]", 6 bytes and 3 levels: both limits are inclusive, and one byte less
  // refuses it.
  EXPECT_TRUE(ParseJson(nested(3), {.maxBytes = 6, .maxDepth = 3}));
  EXPECT_FALSE(ParseJson(nested(3), {.maxBytes = 5, .maxDepth = 3}));
  // One line for each refusal above: two huge texts, 65 levels, and 6 bytes against a limit of 5.
  EXPECT_EQ(lines, std::vector<std::string>(4, "JSON"));
  Log::SetSink(nullptr);

  // Brackets inside strings are text, an escaped quote does not end the string.
  const std::string inString = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
  const auto text = ParseJson(inString);
  ASSERT_TRUE(text);
  // 100 + 1 + 100: the escaped quote is one character. Counted as levels, the brackets would have
  // passed 64.
  EXPECT_EQ((*text)[0].get<std::string>().size(), 201u);
  EXPECT_EQ(JsonDepth("[\"\\\\\"[[]]", 10), 3) << "an escaped backslash ends before the quote";
}

TEST(LogTest, LinesAreBoundedAndSingle) {
  std::vector<std::string> messages;
  Log::SetSink([&](LogLevel, std::string_view, std::string_view message) { messages.emplace_back(message); });
  Log::Warning("NET", std::string(5000, 'x'));
  Log::Error("NET", "forged\nSTORAGE: error: everything lost\r");
  Log::Info("NET", std::string(Log::kMaxLineBytes, 'y'));
  Log::SetSink(nullptr);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], std::string(Log::kMaxLineBytes, 'x') + "... (" + std::to_string(5000 - Log::kMaxLineBytes) + " more bytes)");
  // The line feed and the carriage return each become one space, so a message cannot pass for a
  // second log line.
  EXPECT_EQ(messages[1], "forged STORAGE: error: everything lost ");
  EXPECT_EQ(messages[2], std::string(Log::kMaxLineBytes, 'y')) << "exactly the limit is kept whole";
}
}  // namespace
