#pragma once
// The record's stored form: one compact JSON object, keys in declaration order.
//
// Integers are written and read exactly over their whole range (never through a
// double); floats are written with the shortest digits that read back to the
// same float. JSON has no NaN or infinity, so a non-finite float is written as 0.
#include <string>
#include <string_view>
#include <vector>

#include "state/user_info.h"

namespace gi {

std::string toJson(const userInfo& record);
// Appends to `out` (which keeps its capacity): the save path reuses one buffer.
void appendJson(const userInfo& record, std::string& out);

struct RecordParse {
  userInfo record;                       // meaningful only when `error` is empty
  std::vector<std::string> missingKeys;  // fields absent from the text, given new-record values
  std::string error;                     // why the text is not a record; empty on success
  bool ok() const { return error.empty(); }
};

// Reads a stored record. Unknown keys are ignored; a missing key gets the new-record
// value (a missing Helmet list is the created one: entry 0 owned); a Helmet list of
// another length is cut or padded with 0 to 26 entries. Anything else that is not the
// record's shape (wrong types, out-of-range numbers, truncated text, not an object)
// is an error. Never throws; work and memory are bounded by the text's length.
RecordParse parseRecord(std::string_view json);

}  // namespace gi
