// ObjectExtention: conversions of loosely typed values (read from JSON or the remote
// settings) and of texts into numbers.
//
// - A value converts through its text form: a text is itself, an integer its decimal digits,
//   a floating-point number its shortest round-trip digits, a bool "True"/"False", null "";
//   a list or an object has none ("" with a warning), so converting one gives the fallback.
// - Integers: optional spaces, an optional sign and decimal digits only ("2.5" is no int);
//   floats: decimal digits with an optional point and exponent (no hex, no inf/nan); bools:
//   "true"/"false" in any letter case. Surrounding spaces are ignored.
// - Text that does not parse, or overflows, never stops the game: one "COMMON" warning and
//   the fallback (0 / false unless given).
// - The casts return the value when it already is an object (toDictionary) or an array
//   (castToList), and none otherwise. A JSON array is a list of values, never a list of ints,
//   so castToListInt of any JSON value is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class ObjectExtention {
public:
  static int toInt(const Json& value, int fallback = 0);
  static int64_t toLong(const Json& value, int64_t fallback = 0);
  static float toFloat(const Json& value, float fallback = 0);
  static bool toBool(const Json& value, bool fallback = false);

  static int toInt(const std::string& text, int fallback = 0);
  static int64_t toLong(const std::string& text, int64_t fallback = 0);
  static float toFloat(const std::string& text, float fallback = 0);
  static int toInt(const char* text, int fallback = 0) { return toInt(std::string(text ? text : ""), fallback); }
  static int64_t toLong(const char* text, int64_t fallback = 0) { return toLong(std::string(text ? text : ""), fallback); }
  static float toFloat(const char* text, float fallback = 0) { return toFloat(std::string(text ? text : ""), fallback); }

  static std::optional<Json> toDictionary(const Json& value);  // an object, or none
  static std::optional<Json> castToList(const Json& value);    // an array, or none
  static std::optional<std::vector<int>> castToListInt(const Json& value);  // always none, see above

  static std::string toText(const Json& value);  // the text form described above

  // Parsers without the log line, for callers that handle failure themselves.
  static std::optional<int64_t> TryParseInteger(const std::string& text);
  static std::optional<double> TryParseFloat(const std::string& text);
  static std::optional<bool> TryParseBool(const std::string& text);
};
