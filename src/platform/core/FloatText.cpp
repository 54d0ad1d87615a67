#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define VANTREL_FLOAT_CHARCONV 0
#else
#define VANTREL_FLOAT_CHARCONV 1
#endif

#if !VANTREL_FLOAT_CHARCONV
namespace {
// strtof of what snprintf("%.*f") wrote, when it can be had cheaply: the browser's C library
// reads decimals with 128-bit soft floats, far slower than this, and a game over writes every
// point of every territory. A decimal of at most 7 digits, at most 10 of them after the point,
// is w / 10^k with both parts exact floats (w < 2^24; 10^k = 5^k * 2^k and 5^10 < 2^24), and one
// IEEE division rounds that quotient correctly, as strtof does. Anything longer goes to strtof.
float ReadBack(const char* text) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  const char* at = text;
  const bool negative = *at == '-';
  if (negative) ++at;
  uint32_t whole = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; *at; ++at) {
    if (*at == '.' && !point) {
      point = true;
      continue;
    }
    if (*at < '0' || *at > '9') return std::strtof(text, nullptr);
    if (whole != 0 || *at != '0') ++digits;  // leading zeros carry nothing
    whole = whole * 10 + uint32_t(*at - '0');
    if (point) ++decimals;
    if (digits > 7 || decimals > 10) return std::strtof(text, nullptr);
  }
  const float value = float(whole) / kPowers[decimals];
  return negative ? -value : value;
}
}  // namespace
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
    if (ReadBack(buffer) == value) break;
  }
  return buffer;
#endif
}
}  // namespace FloatText
