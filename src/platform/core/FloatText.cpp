#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define VANTREL_FLOAT_CHARCONV 0
#else
#define VANTREL_FLOAT_CHARCONV 1
#endif

namespace FloatText {
std::optional<float> Parse(std::string_view text) {
  float value = 0;
#if VANTREL_FLOAT_CHARCONV
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
  const std::string copy(text);  // strtof needs the terminating zero
  if (copy.empty() || copy[0] == '+' || copy[0] == ' ' || copy[0] == '\t' || copy[0] == '\n' ||
      copy[0] == '\r' || copy[0] == '\f' || copy[0] == '\v' || copy.find_first_of("xX") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
#endif
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Fixed(float value) {
#if VANTREL_FLOAT_CHARCONV
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
#else
  char buffer[128];
  for (int digits = 0; digits <= 60; ++digits) {  // the fewest decimals that read back the same
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, double(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
#endif
}
}  // namespace FloatText
