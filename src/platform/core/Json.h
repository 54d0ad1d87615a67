// Json: reading and writing JSON text through nlohmann/json. Malformed text is none, never
// an exception or a crash.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::json;

std::optional<Json> ParseJson(std::string_view text);  // none for text that is not JSON
std::string WriteJson(const Json& value, int indent = -1);  // -1: compact
