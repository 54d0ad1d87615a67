// Colour tags of player-facing texts (names from the server end up here). Runs are merged by
// colour, hold every character of the text that is not a tag, and a text without '<' is one
// run of itself.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/ui/RichText.h"

int FuzzRichText(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<TextRun> runs = RichText::Parse(text);
  size_t shown = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    FUZZ_CHECK(!runs[i].text.empty());
    if (i > 0) FUZZ_CHECK(runs[i].color != runs[i - 1].color);
    if (runs[i].color) {
      const Color c = *runs[i].color;
      for (float channel : {c.r, c.g, c.b, c.a}) FUZZ_CHECK(channel >= 0 && channel <= 1);
    }
    shown += runs[i].text.size();
  }
  const std::string stripped = RichText::Strip(text);
  FUZZ_CHECK(stripped.size() == shown);
  FUZZ_CHECK(stripped.size() <= text.size());
  if (text.find('<') == std::string_view::npos) {
    FUZZ_CHECK(stripped == text);
    FUZZ_CHECK(runs.size() == (text.empty() ? 0u : 1u));
  }
  if (const std::optional<Color> c = RichText::ParseHexColor(text)) FUZZ_CHECK(size == 7 || size == 9);
  return 0;
}
