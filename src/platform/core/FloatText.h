// FloatText: floats to and from text exactly as <charconv> does (C locale, no exponent-free
// surprises), on every compiler we build with: the browser's libc++ 13 has no floating-point
// from_chars/to_chars, so there the C library does the same work with the same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace FloatText {
// The whole of `text` as a float: "12", "-0.5", "1e3"; none for empty text, leading spaces or
// "+", hexadecimal, trailing characters, or a result that is not finite.
std::optional<float> Parse(std::string_view text);
// The shortest fixed-notation text that reads back as the same float ("0.1", "12", "-3.25").
std::string Fixed(float value);
}  // namespace FloatText
