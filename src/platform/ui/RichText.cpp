/*
 * Parsing runs in two passes. FindTags lists whatever has the form of a tag, then Parse marks the
 * ones that pair up and walks the list again, cutting the text at matched tags and keeping a stack
 * of the colours in force. Strip joins the runs of that same parse, so its result agrees with what
 * is shown.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// `at` must not exceed s.size(), or the unsigned subtraction wraps. `prefix` must be lower case,
// because only the text is folded.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
  if (s.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[at + i])) != prefix[i]) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Tag {
  size_t at, length;
  bool open;
  Color color;
  bool matched = false;
};

// Every well-formed tag of the text, in order; what fails to parse is not a tag.
std::vector<Tag> FindTags(std::string_view s) {
  std::vector<Tag> tags;
  // The search resumes just past each '<', so a broken tag cannot hide a good one inside it: in
  // "<color=<color=#FF0000>" the second is still found.
  for (size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at + 1)) {
    if (StartsWithNoCase(s, at, kClose)) {
      tags.push_back({at, kClose.size(), false, {}});
    } else if (StartsWithNoCase(s, at, kOpen)) {
      const size_t valueAt = at + kOpen.size();
      const size_t end = s.find('>', valueAt);
      if (end == std::string_view::npos) continue;
      if (auto color = RichText::ParseHexColor(s.substr(valueAt, end - valueAt)))
        tags.push_back({at, end + 1 - at, true, *color});
    }
  }
  return tags;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().text += text;
  else
    runs.push_back({std::string(text), color});
}
}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  float channel[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and nine give four, so without an alpha pair channel[3]
  // stays 1. "#FF8000" becomes 1, 128/255 (about 0.502), 0, 1.
  for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    const int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i] = float(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::vector<TextRun> RichText::Parse(std::string_view s) {
  std::vector<Tag> tags = FindTags(s);
  {  // Pair closing tags with the innermost open one; the rest stays text
    // In "<color=#FF0000><color=#00FF00>a</color>" the closing tag takes the green one; the red
    // one stays unmatched and is shown.
    std::vector<size_t> open;
    for (size_t i = 0; i < tags.size(); ++i) {
      if (tags[i].open) {
        open.push_back(i);
      } else if (!open.empty()) {
        tags[open.back()].matched = tags[i].matched = true;
        open.pop_back();
      }
    }
  }

  std::vector<TextRun> runs;
  std::vector<Color> stack;
  size_t at = 0;
  auto current = [&]() -> std::optional<Color> {
    if (stack.empty()) return std::nullopt;
    return stack.back();
  };
  for (const Tag& t : tags) {
    // `at` is left alone here, so an unmatched tag is copied with the text around it. Matched tags
    // come in pairs, so pop_back below cannot meet an empty stack.
    if (!t.matched) continue;
    Append(runs, s.substr(at, t.at - at), current());
    if (t.open)
      stack.push_back(t.color);
    else
      stack.pop_back();
    at = t.at + t.length;
  }
  Append(runs, s.substr(at), current());
  return runs;
}

std::string RichText::Strip(std::string_view s) {
  std::string out;
  for (const TextRun& r : Parse(s)) out += r.text;
  return out;
}
