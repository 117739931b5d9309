#pragma once
// Reads a stream of MS-NRBF records from untrusted bytes (a cloud copy anyone
// may have written). It checks the whole stream against the format and keeps
// only what a caller can look at afterwards: the root object's members when the
// root is a class, and the strings and primitive arrays they may refer to.
//
// Nothing is ever made from a type name in the stream. There is no recursion:
// objects nested inside objects go on an explicit stack. Every count the stream
// claims is checked against the bytes that are left before anything is sized by
// it, and every step reads at least one byte or finishes something a byte began,
// so time and memory grow with the input's length. Views point into the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/nrbf_format.h"

namespace gi::nrbf {

struct Value {
  enum class Kind : uint8_t { Null, Primitive, Object };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::Null;  // Primitive: its kind
  // Primitive: the value's bytes, little-endian, zero-extended (Char: the code point;
  // Decimal: 0, its text is not kept).
  uint64_t bits = 0;
  int32_t id = 0;  // Object: the id of the object (written in place or referred to)
};

struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  int32_t length = 0;
  std::span<const uint8_t> bytes;  // fixed-size kinds only; empty for Char and Decimal
};

struct Document {
  int32_t rootId = 0;
  bool rootIsClass = false;
  std::string_view rootClass;             // the root's class name
  std::vector<std::string_view> members;  // the root's member names
  std::vector<Value> values;              // and their values, in the same order

  enum class ObjectKind : uint8_t { Class, String, PrimitiveArray, OtherArray };
  struct Object {
    int32_t id;
    ObjectKind kind;
    uint32_t index;  // into strings or arrays
  };
  std::vector<Object> objects;  // sorted by id
  std::vector<std::string_view> strings;
  std::vector<PrimitiveArray> arrays;

  const Object* find(int32_t id) const;
};

struct DecodeResult {
  Document doc;
  std::string error;  // empty when the stream is well-formed
  bool ok() const { return error.empty(); }
};

// Streams longer than this are refused without being read.
inline constexpr std::size_t kDefaultMaxStream = 16u << 20;

DecodeResult decode(std::span<const uint8_t> bytes, std::size_t maxStream = kDefaultMaxStream);

}  // namespace gi::nrbf
