#include "platform/core/Json.h"

std::optional<Json> ParseJson(std::string_view text) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string WriteJson(const Json& value, int indent) {
  // Replace invalid UTF-8 rather than throw: a name typed on a phone keyboard must not take
  // the save down with it.
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
