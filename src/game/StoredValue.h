// StoredValue: reads of what the player has earned, guarded against a damaged store. A key
// that holds text where a number belongs, or a number outside the range the game can use,
// gives a "STORE" log line and the safe value, and the stored value is left as it is until
// the game writes a good one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace StoredValue {
// The int under `key`; `fallback` when absent or of another type, clamped into [min, max]
// (with a log line when it was outside).
int ReadInt(const std::string& key, int fallback, int min, int max);
float ReadFloat(const std::string& key, float fallback, float min, float max);
// A date number (decimal Unix milliseconds as text); none when absent or not a number.
std::optional<int64_t> ReadDateNumber(const std::string& key);
}  // namespace StoredValue
