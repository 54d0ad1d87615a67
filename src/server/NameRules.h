// NameRules: what the name service accepts as a player's name and a country.
//
// Both are UTF-8 text, trimmed of spaces at both ends, at least one code point long and at
// most kMaxNameCodePoints / kMaxCountryCodePoints (the game's name field takes 16). No
// control characters, and no ",": the game joins fetched names with "," into one list.
// Anything else is refused whole, never cut down (a cut name would be a name nobody typed).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace NameRules {
constexpr int kMaxNameCodePoints = 16;
constexpr int kMaxCountryCodePoints = 64;

std::optional<std::string> CleanName(std::string_view text);     // none when refused
std::optional<std::string> CleanCountry(std::string_view text);  // none when refused
}  // namespace NameRules
