#pragma once
// Builds MS-NRBF streams byte by byte for the tests, straight from the format's
// record layouts, so that what the game writes and reads is checked against
// bytes it did not make.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gi::test {

class Bytes {
 public:
  std::vector<uint8_t> data;

  Bytes& u8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) data.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  Bytes& i32(int32_t v) { return le(uint32_t(v), 4); }
  Bytes& i64(int64_t v) { return le(uint64_t(v), 8); }
  Bytes& f32(float v) { return le(std::bit_cast<uint32_t>(v), 4); }
  Bytes& f64(double v) { return le(std::bit_cast<uint64_t>(v), 8); }
  Bytes& raw(std::string_view s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  // LengthPrefixedString: the byte length in 7-bit groups, low group first, high bit = more.
  Bytes& str(std::string_view s) {
    uint32_t n = uint32_t(s.size());
    while (n >= 0x80) {
      u8(uint8_t(n | 0x80));
      n >>= 7;
    }
    u8(uint8_t(n));
    return raw(s);
  }
  Bytes& append(const Bytes& b) {
    data.insert(data.end(), b.data.begin(), b.data.end());
    return *this;
  }

  // Records.
  Bytes& header(int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
  Bytes& end() { return u8(11); }
  Bytes& string(int32_t id, std::string_view s) { return u8(6).i32(id).str(s); }
  Bytes& ref(int32_t id) { return u8(9).i32(id); }
  Bytes& null() { return u8(10); }
  Bytes& nulls(int32_t n) { return n < 256 ? u8(13).u8(uint8_t(n)) : u8(14).i32(n); }
  Bytes& typedI32(int32_t v) { return u8(8).u8(8).i32(v); }
  Bytes& typedI64(int64_t v) { return u8(8).u8(9).i64(v); }
  Bytes& typedF32(float v) { return u8(8).u8(11).f32(v); }
  Bytes& int32Array(int32_t id, std::initializer_list<int32_t> values) {
    u8(15).i32(id).i32(int32_t(values.size())).u8(8);
    for (int32_t v : values) i32(v);
    return *this;
  }
  // Class records: ClassInfo (object id, name, member count, names) first.
  Bytes& classInfo(int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    i32(id).str(name).i32(int32_t(members.size()));
    for (auto m : members) str(m);
    return *this;
  }
};

// Member kinds (the BinaryTypeEnumeration) and primitive kinds used by the tests.
enum : uint8_t { kPrimitive = 0, kString = 1, kObject = 2, kClass = 4, kObjectArray = 5, kPrimitiveArray = 7 };
enum : uint8_t { kByte = 2, kDouble = 6, kInt16 = 7, kInt32 = 8, kInt64 = 9, kSingle = 11, kUInt64 = 16 };

}  // namespace gi::test
