/*
 * Decodes the text as UTF-8 by hand, counting code points and giving -1 at the first one not
 * accepted; Clean trims, counts and copies, and differs between names and countries only in the
 * limit.
 */
#include "server/NameRules.h"

#include <cstdint>

namespace {
// Code points of valid, shortest-form UTF-8 without control characters or ","; -1 otherwise.
int CountAccepted(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = uint8_t(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) cp = lead;
    else if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else return -1;
    // The last continuation byte is at i + extra: E2 82 alone has size 2, so 0 + 2 >= 2 refuses it
    // before any read past the end.
    if (i + size_t(extra) >= text.size() && extra > 0) return -1;  // cut off at the end
    for (int k = 1; k <= extra; ++k) {
      const auto next = uint8_t(text[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) return -1;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused as overlong; E2
    // 82 AC gives 0x20AC and passes.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == ',') return -1;
    if (cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF) return -1;  // line breaks and BOM
    i += size_t(extra) + 1;
    ++count;
  }
  return count;
}

std::optional<std::string> Clean(std::string_view text, int maxCodePoints) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const int count = CountAccepted(text);
  // Below 1 covers both empty text and the -1 of refused text.
  if (count < 1 || count > maxCodePoints) return std::nullopt;
  return std::string(text);
}
}  // namespace

namespace NameRules {
std::optional<std::string> CleanName(std::string_view text) { return Clean(text, kMaxNameCodePoints); }
std::optional<std::string> CleanCountry(std::string_view text) { return Clean(text, kMaxCountryCodePoints); }
}  // namespace NameRules
