// PreferenceValue: a stored preference held in memory (the memory store, the browser's store),
// and the typed read every store promises: a key written with another type reads as absent.
#pragma once

#include <string>
#include <variant>

using PreferenceValue = std::variant<int, float, std::string>;

// True with `out` set when `key` holds a T; `values` maps keys to PreferenceValues.
template <typename Map, typename T>
bool ReadPreference(const Map& values, const std::string& key, T& out) {
  const auto it = values.find(key);
  if (it == values.end()) return false;
  const T* value = std::get_if<T>(&it->second);
  if (!value) return false;  // written with another type: the caller keeps its default
  out = *value;
  return true;
}
