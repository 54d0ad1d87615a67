// Json: reading and writing JSON text through nlohmann/json. Malformed text is none, never
// an exception or a crash.
//
// Text from outside (settings, server answers, content) is read within limits: at most
// `maxBytes` bytes and `maxDepth` nested lists and objects. The depth is counted before the
// text is parsed, because the library's parse, copy, compare and print all recurse once per
// level: a deep enough text would overflow the stack. Over a limit: none, with a "JSON" line.
#pragma once

#include <nlohmann/json.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::json;

struct JsonLimits {
  size_t maxBytes = 4u << 20;  // 4 MiB
  int maxDepth = 64;           // nested lists and objects
};

std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits = {});  // none for text that is not JSON
std::string WriteJson(const Json& value, int indent = -1);  // -1: compact
// The deepest nesting of lists and objects in `text` (brackets inside strings not counted),
// counting stops once past `stopAbove`. Linear in the text, no recursion.
int JsonDepth(std::string_view text, int stopAbove);
