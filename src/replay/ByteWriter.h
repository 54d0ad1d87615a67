// ByteWriter: appends the replay file's primitive values to a byte string: little-endian
// fixed-size numbers, LEB128 varints (zig-zag for signed deltas) and length-prefixed text.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ByteWriter {
public:
  explicit ByteWriter(std::string& out) : _out(out) {}

  void U8(uint8_t v) { _out.push_back(char(v)); }
  void Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) _out.push_back(char((v >> (8 * i)) & 0xFF));
  }
  void U16(uint16_t v) { Fixed(v, 2); }
  void U32(uint32_t v) { Fixed(v, 4); }
  void U64(uint64_t v) { Fixed(v, 8); }
  void F32(float v) { uint32_t b; std::memcpy(&b, &v, 4); U32(b); }
  void F64(double v) { uint64_t b; std::memcpy(&b, &v, 8); U64(b); }
  void Var(uint64_t v) {
    while (v >= 0x80) { _out.push_back(char((v & 0x7F) | 0x80)); v >>= 7; }
    _out.push_back(char(v));
  }
  void ZigZag(int64_t v) { Var((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
  void Text(std::string_view s) { Var(s.size()); _out.append(s); }

private:
  std::string& _out;
};
