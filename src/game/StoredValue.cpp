/*
 * Reads numbers from the store in stages: is the key there, does it have the right type, is it in
 * range. The first stage to fail decides the answer, and nothing here writes to the store.
 */
#include "game/StoredValue.h"

#include <algorithm>
#include <cmath>

#include "common/ObjectExtention.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kTag = "STORE";

template <class T>
T Clamped(const std::string& key, T value, T fallback, T min, T max) {
  // Both bounds are allowed. A value outside gives the fallback, not the nearest bound: 150 in
  // 0...100 with fallback 0 reads as 0. min must not exceed max, as std::clamp requires.
  if (value >= min && value <= max) return value;
  Log::Warning(kTag, "'" + key + "' holds " + std::to_string(value) + ", outside " + std::to_string(min) + "..." +
                         std::to_string(max) + "; using " + std::to_string(std::clamp(fallback, min, max)));
  return std::clamp(fallback, min, max);
}
}  // namespace

namespace StoredValue {
int ReadInt(const std::string& key, int fallback, int min, int max) {
  PreferenceStore* store = PlayerPrefs::Current();
  int value = fallback;
  // An absent key is normal for a new player, so it is not logged.
  if (!store || !store->HasKey(key)) return std::clamp(fallback, min, max);
  if (!store->GetInt(key, value)) {
    Log::Warning(kTag, "'" + key + "' is not a whole number; using " + std::to_string(fallback));
    return std::clamp(fallback, min, max);
  }
  return Clamped(key, value, fallback, min, max);
}

float ReadFloat(const std::string& key, float fallback, float min, float max) {
  PreferenceStore* store = PlayerPrefs::Current();
  float value = fallback;
  if (!store || !store->HasKey(key)) return std::clamp(fallback, min, max);
  // Infinity and NaN are turned away here, before the range check.
  if (!store->GetFloat(key, value) || !std::isfinite(value)) {
    Log::Warning(kTag, "'" + key + "' is not a number; using " + std::to_string(fallback));
    return std::clamp(fallback, min, max);
  }
  return Clamped(key, value, fallback, min, max);
}

// No range is applied, so the caller must judge whether the date makes sense.
std::optional<int64_t> ReadDateNumber(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  const std::string text = PlayerPrefs::GetString(key, "");
  std::optional<int64_t> value = ObjectExtention::TryParseInteger(text);
  if (!value) Log::Warning(kTag, "'" + key + "' is not a date number ('" + text + "'); taken as absent");
  return value;
}
}  // namespace StoredValue
