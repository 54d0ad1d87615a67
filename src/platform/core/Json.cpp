#include "platform/core/Json.h"

#include "platform/core/Log.h"

int JsonDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character is no quote
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest && (deepest = depth) > stopAbove) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    Log::Warning("JSON", "a text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                             std::to_string(limits.maxBytes) + ": not read");
    return std::nullopt;
  }
  if (JsonDepth(text, limits.maxDepth) > limits.maxDepth) {
    Log::Warning("JSON", "a text nested deeper than " + std::to_string(limits.maxDepth) + " levels: not read");
    return std::nullopt;
  }
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string WriteJson(const Json& value, int indent) {
  // Replace invalid UTF-8 rather than throw: a name typed on a phone keyboard must not take
  // the save down with it.
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
