// What the durability test's writer process stores at step i, shared by the writer and the
// test that checks it. Step i sets the key "<prefix>_<i>" (an int, a float or a text in
// turn) and then "<prefix>_counter" to i, and only then acknowledges i.
#pragma once

#include <string>

namespace PrefsWriter {
inline std::string Key(const std::string& prefix, int i) { return prefix + "_" + std::to_string(i); }
inline std::string CounterKey(const std::string& prefix) { return prefix + "_counter"; }
inline int Kind(int i) { return i % 3; }  // 0 int, 1 float, 2 text
inline int IntValue(int i) { return i * 7 - 1000; }
inline float FloatValue(int i) { return float(i) + 0.25f; }
inline std::string TextValue(int i) { return "v" + std::to_string(i) + std::string(size_t(i % 300), 'x'); }
}  // namespace PrefsWriter
