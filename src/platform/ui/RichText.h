// RichText: the colour tags of player-facing texts, "<color=#RRGGBB>…</color>" (or
// #RRGGBBAA), parsed into runs of one colour each. Tags nest: an inner colour holds until its
// closing tag, then the outer one is back. A tag that is malformed (bad hex, wrong length,
// unknown name), an opening tag never closed and a closing tag with nothing open are not
// tags at all: they are shown as the literal text they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the text's own colour

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
  static std::vector<TextRun> Parse(std::string_view text);  // adjacent runs of one colour merged
  static std::string Strip(std::string_view text);           // the text as shown, tags removed
  static std::optional<Color> ParseHexColor(std::string_view hex);  // "#RRGGBB" or "#RRGGBBAA"
};
