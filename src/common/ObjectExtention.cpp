/*
 * Reads numbers and bools out of loosely typed values. A JSON value is first turned into text by
 * toText and then goes through the same TryParse functions as plain text, so both obey one set of
 * rules. The TryParse functions only report none; the converters around them add the log line and
 * the fallback. No state is kept between calls.
 */
#include "common/ObjectExtention.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/core/Log.h"

namespace {
constexpr const char* kTag = "COMMON";

// The result points into the given text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

void Refuse(const std::string& text, const char* what) {
  Log::Warning(kTag, "cannot read '" + text + "' as " + what + "; using the default");
}

// Shortest text that reads back as the same double (what a player would expect to see).
std::string ShortestText(double value) {
  char buffer[32];
  // Adds digits until the text reads back equal: 2.75 gives "3", then "2.8", then "2.75". 17
  // significant digits are enough for any finite double, so the last try is exact.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

template <class T>
T ToInteger(const std::string& text, T fallback, const char* what) {
  const auto parsed = ObjectExtention::TryParseInteger(text);
  // The range is tested on the 64-bit value before narrowing: 3000000000 parses but exceeds the
  // largest int, 2147483647, so toInt gives the fallback.
  if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max()) {
    Refuse(text, what);
    return fallback;
  }
  return T(*parsed);
}
}  // namespace

std::optional<int64_t> ObjectExtention::TryParseInteger(const std::string& text) {
  std::string_view digits = Trim(text);
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  // from_chars takes a minus but no plus, so the plus is removed by hand; without the second test
  // "+-5" would then read as -5.
  if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used up: for "2.5" parsing stops at the point, so there is no result.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<double> ObjectExtention::TryParseFloat(const std::string& text) {
  const std::string_view number = Trim(text);
  if (number.empty()) return std::nullopt;
  // strtod alone would also take hex, "inf" and "nan"; only plain decimal forms are numbers here.
  bool digit = false;
  for (char c : number) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
  }
  if (!digit) return std::nullopt;
  // strtod needs a terminated string, which a view into part of a text is not.
  const std::string copy(number);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // "1e" passes the character test, but strtod stops after the 1; "1e999" is read whole and
  // becomes infinite. Both give none.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ObjectExtention::TryParseBool(const std::string& text) {
  const std::string_view word = Trim(text);
  if (EqualsNoCase(word, "true")) return true;
  if (EqualsNoCase(word, "false")) return false;
  return std::nullopt;
}

std::string ObjectExtention::toText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get_ref<const std::string&>();
    case Json::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case Json::value_t::number_integer: return std::to_string(value.get<int64_t>());
    // Kept apart from the signed case so that numbers above the int64 range keep their digits;
    // toLong then refuses them as overflow.
    case Json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
    case Json::value_t::number_float: return ShortestText(value.get<double>());
    case Json::value_t::null: return "";
    default:
      // A list or an object has no text form here; it may come from outside and nest deep,
      // so it is never printed.
      Log::Warning(kTag, std::string("a ") + value.type_name() + " where a value belongs; read as empty text");
      return "";
  }
}

int ObjectExtention::toInt(const std::string& text, int fallback) { return ToInteger<int>(text, fallback, "an int"); }

int64_t ObjectExtention::toLong(const std::string& text, int64_t fallback) {
  return ToInteger<int64_t>(text, fallback, "a long");
}

float ObjectExtention::toFloat(const std::string& text, float fallback) {
  const auto parsed = TryParseFloat(text);
  // 1e39 is a finite double but lies beyond the largest float, about 3.4e38. Converting it would
  // be undefined behaviour, so it is refused first.
  if (!parsed || std::abs(*parsed) > double(std::numeric_limits<float>::max())) {
    Refuse(text, "a float");
    return fallback;
  }
  return float(*parsed);
}

int ObjectExtention::toInt(const Json& value, int fallback) { return toInt(toText(value), fallback); }
int64_t ObjectExtention::toLong(const Json& value, int64_t fallback) { return toLong(toText(value), fallback); }
float ObjectExtention::toFloat(const Json& value, float fallback) { return toFloat(toText(value), fallback); }

bool ObjectExtention::toBool(const Json& value, bool fallback) {
  const std::string text = toText(value);
  // Only the two words count: the number 1 becomes the text "1", which is no bool, so the fallback
  // is returned.
  const auto parsed = TryParseBool(text);
  if (!parsed) {
    Refuse(text, "a bool");
    return fallback;
  }
  return *parsed;
}

std::optional<Json> ObjectExtention::toDictionary(const Json& value) {
  if (value.is_object()) return value;
  return std::nullopt;
}

std::optional<Json> ObjectExtention::castToList(const Json& value) {
  if (value.is_array()) return value;
  return std::nullopt;
}

std::optional<std::vector<int>> ObjectExtention::castToListInt(const Json&) { return std::nullopt; }
