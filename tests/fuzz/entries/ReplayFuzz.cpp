// The replay parser as a fuzz target: any bytes are decoded (and, when they decode, encoded
// again and decoded once more, which must give the same replay) without a crash, a hang or
// an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "replay/ReplayFile.h"

int FuzzReplay(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  // The sections alone too: the checksum would keep almost every mutation out of them.
  if (!ReplayFile::DecodeBody(bytes, error) && error.empty()) std::abort();
  error.clear();
  const std::optional<Replay> replay = ReplayFile::Decode(bytes, error);
  if (!replay) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string again = ReplayFile::Encode(*replay);
  std::string error2;
  const std::optional<Replay> back = ReplayFile::Decode(again, error2);
  if (!back || ReplayFile::Encode(*back) != again) std::abort();
  return 0;
}
