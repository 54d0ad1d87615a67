// ReplayFile: a Replay to and from its file bytes (docs/replay-format.md). Reading never
// trusts the bytes: a damaged, truncated or foreign file is refused with a message naming
// what is wrong, and a replay of another build with one naming what differs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

class ReplayFile {
public:
  static constexpr uint16_t kVersion = 2;  // 1: frame times and clocks stored whole
  static constexpr size_t kMaxFileBytes = 16u << 20;  // far above an hour of play

  static std::string Encode(const Replay& replay);
  // The replay, or none with `error` set ("truncated: ...", "damaged: ...", ...).
  static std::optional<Replay> Decode(std::string_view bytes, std::string& error);
  // The sections after the header is checked and the contents unpacked (fuzzing reaches it
  // directly, past the checksum).
  static std::optional<Replay> DecodeBody(std::string_view body, std::string& error);
  // Empty when this build plays `replay` exactly; else what differs.
  static std::string IdentityMismatch(const Replay& replay);
  // Reads a file the user named (at most kMaxFileBytes, regular files only) and decodes it;
  // a replay of another build is refused too.
  static std::optional<Replay> Load(const std::string& path, std::string& error);
};
