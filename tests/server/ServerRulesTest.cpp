// What the server accepts: names and countries, analytics batches, submissions per address.
#include <gtest/gtest.h>

#include <string>

#include "server/EventBatch.h"
#include "server/NameRules.h"
#include "server/RateLimiter.h"

namespace {
// One row of the name table: the bytes as submitted and the exact result expected back. Both are C
// strings, so a name holding a zero byte can't be written here.
struct NameCase {
  const char* text;
  const char* cleaned;  // nullptr: refused
};

TEST(NameRulesTest, NamesAreTrimmedCappedAndFreeOfSeparatorsAndControls) {
  const NameCase kNames[] = {
      {"Zed", "Zed"},
      {"  Zed Quill ", "Zed Quill"},
      {"\xC3\x89lodie", "\xC3\x89lodie"},           // "Élodie": one code point for É
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},     // 16, the name field's limit
      {"ABCDEFGHIJKLMNOPQ", nullptr},               // 17
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // 16 code points, 32 bytes
      {"", nullptr},
      {"   ", nullptr},
      {"Zed,Quill", nullptr},    // would be two names in the game's list
      {"Zed\nQuill", nullptr},
      {"Zed\tQuill", nullptr},
      {"Zed\x7F", nullptr},
      {"\xC3", nullptr},         // cut off
      {"\xC0\xAF", nullptr},     // overlong "/"
      {"\xED\xA0\x80", nullptr}, // a surrogate
      {"\xFF", nullptr},
      {"Zed\xE2\x80\xA8", nullptr},  // line separator
  };
  for (const NameCase& c : kNames) {
    const std::optional<std::string> got = NameRules::CleanName(c.text);
    // A null expectation has to branch off before the comparison, since comparing a std::string
    // with a null pointer is undefined. The assertion guards the dereference of an empty optional,
    // and its failure ends the whole test, leaving later rows and the country checks unrun.
    if (c.cleaned) {
      ASSERT_TRUE(got) << "\"" << c.text << "\"";
      EXPECT_EQ(*got, c.cleaned);
    } else {
      EXPECT_FALSE(got) << "\"" << c.text << "\" accepted";
    }
  }
  // The country limit is inclusive: 64 characters pass and 65 don't. With plain ASCII, bytes and
  // code points agree, so these two lines don't settle which of them is counted.
  EXPECT_TRUE(NameRules::CleanCountry(std::string(64, 'a')));
  EXPECT_FALSE(NameRules::CleanCountry(std::string(65, 'a')));
}

struct BatchCase {
  const char* name;
  std::string body;
  bool valid;
};

// Wraps raw event JSON in an envelope whose install id passes, so a refusal comes from the event
// itself. Nothing is escaped, and an empty argument gives an empty event list.
std::string Event(const std::string& fields) { return R"({"install":"abcdef0123","events":[)" + fields + "]}"; }

TEST(EventBatchTest, OnlyWellFormedBatchesPass) {
  // The row beyond 2^53 uses 9007199254740993, the first whole number a double can't hold: read as
  // a double it would round to 9007199254740992.
  const BatchCase kBatches[] = {
      {"one event", Event(R"({"seq":1,"name":"Play_Game_1","at":1766649600000})"), true},
      {"no events", Event(""), true},
      {"dots and dashes", Event(R"({"seq":9,"name":"Unlock_Car_car-2.b","at":0})"), true},
      {"not JSON", "{", false},
      {"a list", "[]", false},
      {"no install", R"({"events":[]})", false},
      {"short install", R"({"install":"abc","events":[]})", false},
      {"install with a quote", R"({"install":"abcdef0123'","events":[]})", false},
      {"events not a list", R"({"install":"abcdef0123","events":{}})", false},
      {"fractional seq", Event(R"({"seq":1.5,"name":"A","at":0})"), false},
      {"seq zero", Event(R"({"seq":0,"name":"A","at":0})"), false},
      {"seq as text", Event(R"({"seq":"1","name":"A","at":0})"), false},
      {"seq beyond 2^53", Event(R"({"seq":9007199254740993,"name":"A","at":0})"), false},
      {"negative time", Event(R"({"seq":1,"name":"A","at":-1})"), false},
      {"no time", Event(R"({"seq":1,"name":"A"})"), false},
      {"empty name", Event(R"({"seq":1,"name":"","at":0})"), false},
      {"name with a space", Event(R"({"seq":1,"name":"Play Game","at":0})"), false},
      {"name with SQL", Event(R"({"seq":1,"name":"A');DROP TABLE events;--","at":0})"), false},
      {"name too long", Event(R"({"seq":1,"name":")" + std::string(101, 'a') + R"(","at":0})"), false},
      {"event not an object", Event("7"), false},
  };
  for (const BatchCase& c : kBatches) {
    // Declared afresh for each row, so a reason left by an earlier refusal can't satisfy the check
    // below.
    std::string why;
    const std::optional<EventBatch> batch = EventBatch::Parse(c.body, why);
    EXPECT_EQ(batch.has_value(), c.valid) << c.name << ": " << why;
    if (!c.valid) {
      EXPECT_FALSE(why.empty()) << c.name;
    }
  }
  // Each event is valid alone and has its own seq, counting from 1, so the number of events is the
  // one thing left to refuse. The closing brackets are added at the call.
  std::string many = R"({"install":"abcdef0123","events":[)";
  for (size_t i = 1; i <= EventBatch::kMaxEvents + 1; ++i)
    many += (i > 1 ? "," : "") + std::string(R"({"seq":)") + std::to_string(i) + R"(,"name":"A","at":0})";
  std::string why;
  EXPECT_FALSE(EventBatch::Parse(many + "]}", why)) << "more than the cap";
}

TEST(RateLimiterTest, EachAddressHasItsOwnBurstAndRefill) {
  // The limiter's clock reads this variable by reference, in milliseconds, so adding to it moves
  // time without sleeping.
  int64_t now = 0;
  RateLimiter limiter(/*burst=*/3, /*perMinute=*/6, [&] { return now; });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1")) << i;
  EXPECT_FALSE(limiter.Allow("10.0.0.1"));
  EXPECT_TRUE(limiter.Allow("10.0.0.2")) << "another address is not held back";
  // Six a minute is one token per 60000 / 6 = 10000 ms: refused at 9999, allowed at 10000. The
  // refused calls in between must neither cost a token nor restart the wait.
  now += 9999;
  EXPECT_FALSE(limiter.Allow("10.0.0.1")) << "one token every 10 s";
  now += 1;
  EXPECT_TRUE(limiter.Allow("10.0.0.1"));
  EXPECT_FALSE(limiter.Allow("10.0.0.1"));
  // An hour at this rate would earn 360 tokens, yet the fourth call is refused because the balance
  // stops at the burst of 3.
  now += 3600 * 1000;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1")) << "refilled up to the burst, " << i;
  EXPECT_FALSE(limiter.Allow("10.0.0.1"));
}
}  // namespace
