// BuildIdentity: what a replay names as the build that recorded it. A replay plays exactly
// only on a build with the same code and the same built-in content, so both are compared
// before one is played.
#pragma once

#include <string_view>

struct BuildIdentity {
  static std::string_view buildId();        // 16 hex digits from the sources and the compiler
  static std::string_view contentDigest();  // 64 hex digits, SHA-256 over content/
};
