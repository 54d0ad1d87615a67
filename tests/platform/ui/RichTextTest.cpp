// Colour tags of player-facing texts: the runs each text parses into, and what is left as
// literal text when a tag is broken.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace {
// The colours are built from the same bytes as the tags in the cases, with full alpha.
constexpr Color kGold{0xFD / 255.0f, 0xCF / 255.0f, 0, 1};
constexpr Color kBlue{0x3B / 255.0f, 0x77 / 255.0f, 0xAE / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Writes runs as one string so that a mismatch can be read in the test output, for example "[Use
// ][300 Gold @253,207,0,255]". A run without a colour gets no "@" part, which keeps it apart from
// one that is explicitly white. The brackets make run boundaries count: "[ab]" differs from
// "[a][b]", so the empty span case also checks that its neighbours are joined.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    out += "[" + r.text;
    // Rounded, not truncated, since a byte divided by 255 and multiplied back may land just below
    // the whole number.
    if (r.color) out += " @" + std::to_string(int(std::lround(r.color->r * 255))) + "," +
                        std::to_string(int(std::lround(r.color->g * 255))) + "," +
                        std::to_string(int(std::lround(r.color->b * 255))) + "," +
                        std::to_string(int(std::lround(r.color->a * 255)));
    out += "]";
  }
  return out;
}
}  // namespace

TEST(RichTextTest, ParsesTagsIntoRunsAndLeavesBrokenTagsAsText) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> want;
  };
  // A closing tag pairs with the nearest opening tag still waiting. In
  // "<color=#FF0000>a<color=#3B77AE>b</color>" the only closing tag therefore ends the blue span;
  // the red tag is left unclosed and becomes plain text, in one run with the "a" after it.
  const Case cases[] = {
      {"no tags", "Kill!", {{"Kill!", std::nullopt}}},
      {"empty", "", {}},
      {"one coloured span in the middle",
       "Use <color=#FDCF00>300 Gold</color> to buy",
       {{"Use ", std::nullopt}, {"300 Gold", kGold}, {" to buy", std::nullopt}}},
      {"two spans",
       "Use <color=#FDCF00>9 Gold</color> to buy <color=#3B77AE>3 Energy</color>",
       {{"Use ", std::nullopt}, {"9 Gold", kGold}, {" to buy ", std::nullopt}, {"3 Energy", kBlue}}},
      {"nested: the outer colour comes back after the inner span",
       "<color=#FF0000>a<color=#3B77AE>b</color>c</color>d",
       {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", std::nullopt}}},
      {"eight digits carry alpha", "<color=#FFE100FF>car_3</color>", {{"car_3", Color{1, 0xE1 / 255.0f, 0, 1}}}},
      {"half-transparent", "<color=#FF000080>x</color>", {{"x", Color{1, 0, 0, 0x80 / 255.0f}}}},
      {"tag names ignore case, hex digits too", "<COLOR=#fdcf00>g</Color>", {{"g", kGold}}},
      {"unclosed: the opening tag is text", "<color=#FF0000>red forever", {{"<color=#FF0000>red forever", std::nullopt}}},
      {"a closing tag with nothing open is text", "a</color>b", {{"a</color>b", std::nullopt}}},
      {"bad hex digit", "<color=#FFG000>x</color>", {{"<color=#FFG000>x</color>", std::nullopt}}},
      {"too short", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", std::nullopt}}},
      {"no hash", "<color=FF0000>x</color>", {{"<color=FF0000>x</color>", std::nullopt}}},
      {"colour names are not ours", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
      {"never closed bracket", "<color=#FF0000 x", {{"<color=#FF0000 x", std::nullopt}}},
      {"inner unclosed inside a closed span stays text in the outer colour",
       "<color=#FF0000>a<color=#3B77AE>b</color>",
       {{"<color=#FF0000>a", std::nullopt}, {"b", kBlue}}},
      {"other angle brackets are text", "1 < 2 <b>bold</b>", {{"1 < 2 <b>bold</b>", std::nullopt}}},
      {"an empty span leaves nothing", "a<color=#FF0000></color>b", {{"ab", std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides go through Describe, so colours are compared as whole bytes and tiny float
    // differences don't matter.
    EXPECT_EQ(Describe(RichText::Parse(c.text)), Describe(c.want));
  }
}

TEST(RichTextTest, StripShowsTheTextWithoutItsTags) {
  EXPECT_EQ(RichText::Strip("Received <color=#FDCF00>50 Gold</color>"), "Received 50 Gold");
  // Strip has to judge tags as Parse does: an unclosed one is text to be shown, so it stays.
  EXPECT_EQ(RichText::Strip("<color=#FF0000>open"), "<color=#FF0000>open");
}
