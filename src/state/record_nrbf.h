#pragma once
// The record's cloud copy: one MS-NRBF stream holding a `userInfo` class
// record with one member per field, in declaration order, named like the field.
//
// Reading takes any well-formed stream whose root is a `userInfo` class record,
// whoever wrote it: members are found by name in any order, unknown members are
// ignored, a field without a member keeps its value in `fresh`, and a number of
// another width or a double is read when it is exactly a value of the field. A member
// named like a field whose value the field cannot hold (a text for a number, a
// number out of range, a text past kMaxRecordText) makes the whole stream an error,
// unlike the stored form's reader, which repairs field by field: a copy from outside
// can be refused, the player's own record should not be lost for one bad value.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/user_info.h"

namespace gi {

// The library the record's class is said to come from.
inline constexpr const char* kRecordLibrary =
    "goldiron, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// A record is about 1.3 KB; a cloud copy far past that is nobody's record.
inline constexpr std::size_t kMaxCloudRecord = 1u << 20;

std::vector<uint8_t> toNrbf(const userInfo& record);

struct NrbfRecordParse {
  userInfo record;                          // meaningful only when `error` is empty
  std::vector<std::string> missingMembers;  // fields the stream has no member for
  std::string error;                        // why the bytes are not a record at all
  bool ok() const { return error.empty(); }
};

NrbfRecordParse parseNrbfRecord(std::span<const uint8_t> bytes, const userInfo& fresh);
// The same with a new record (entry 0 of Helmet owned) as `fresh`.
NrbfRecordParse parseNrbfRecord(std::span<const uint8_t> bytes);

}  // namespace gi
