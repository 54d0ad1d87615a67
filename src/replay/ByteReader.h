// ByteReader: reads what ByteWriter wrote, never past the end. Each read returns false once
// the bytes run out or a value is malformed (a varint over 10 bytes, text longer than what
// is left); the reader then stays failed, so a caller may check once after a group of reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ByteReader {
public:
  explicit ByteReader(std::string_view bytes) : _in(bytes) {}

  bool ok() const { return _ok; }
  size_t left() const { return _in.size() - _pos; }
  size_t position() const { return _pos; }

  bool U8(uint8_t& v) { uint64_t x; if (!Fixed(x, 1)) return false; v = uint8_t(x); return true; }
  bool U16(uint16_t& v) { uint64_t x; if (!Fixed(x, 2)) return false; v = uint16_t(x); return true; }
  bool U32(uint32_t& v) { uint64_t x; if (!Fixed(x, 4)) return false; v = uint32_t(x); return true; }
  bool U64(uint64_t& v) { return Fixed(v, 8); }
  bool F32(float& v) { uint32_t b; if (!U32(b)) return false; std::memcpy(&v, &b, 4); return true; }
  bool F64(double& v) { uint64_t b; if (!U64(b)) return false; std::memcpy(&v, &b, 8); return true; }
  bool Var(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      uint8_t b;
      if (!U8(b)) return false;
      v |= uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return Fail();
  }
  bool ZigZag(int64_t& v) {
    uint64_t u;
    if (!Var(u)) return false;
    v = int64_t(u >> 1) ^ -int64_t(u & 1);
    return true;
  }
  bool Text(std::string& s, size_t maxBytes) {
    uint64_t n;
    if (!Var(n)) return false;
    if (n > left() || n > maxBytes) return Fail();
    s.assign(_in.substr(_pos, size_t(n)));
    _pos += size_t(n);
    return true;
  }
  bool Bytes(std::string_view& s, size_t n) {
    if (n > left()) return Fail();
    s = _in.substr(_pos, n);
    _pos += n;
    return true;
  }

private:
  bool Fixed(uint64_t& v, int bytes) {
    if (!_ok || left() < size_t(bytes)) return Fail();
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(uint8_t(_in[_pos + i])) << (8 * i);
    _pos += size_t(bytes);
    return true;
  }
  bool Fail() { _ok = false; return false; }

  std::string_view _in;
  size_t _pos = 0;
  bool _ok = true;
};
