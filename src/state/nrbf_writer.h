#pragma once
// Writes MS-NRBF records one by one into a byte buffer. It knows the records'
// layout, not what they mean: the caller writes a well-formed sequence (header
// first, every class record followed by its member values, message end last).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "state/nrbf_format.h"

namespace gi::nrbf {

struct MemberSpec {
  std::string_view name;
  BinaryType type;
  // Primitive and PrimitiveArray members: the kind of value; ignored for the others.
  PrimitiveType primitive = PrimitiveType::Int32;
};

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

  void header(int32_t rootId, int32_t headerId = -1);
  void library(int32_t libraryId, std::string_view name);
  // A class record with members and types; its member values must follow.
  void classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                std::span<const MemberSpec> members, int32_t libraryId);
  void objectString(int32_t objectId, std::string_view text);
  void memberReference(int32_t idRef);
  void arraySinglePrimitive(int32_t objectId, std::span<const int32_t> values);
  void messageEnd();

  // Member values of primitive members, untyped (the class record gave the kind).
  void int32(int32_t v);
  void int64(int64_t v);
  void single(float v);

 private:
  void byte(uint8_t b) { out_.push_back(b); }
  void record(RecordType t) { byte(uint8_t(t)); }
  void le(uint64_t v, int bytes);
  // Length-prefixed UTF-8; a broken sequence is written as U+FFFD so the text always reads back.
  void text(std::string_view s);
  std::vector<uint8_t>& out_;
};

}  // namespace gi::nrbf
