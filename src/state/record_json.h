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

// A field that could not be read as its type and took its new-record value (or, for
// text past kMaxRecordText, was cut); `field` is empty for damage to the text itself
// (a cut-off or broken object, text after it), after which nothing more was read.
struct FieldDamage {
  std::string field;
  std::string why;
};

struct RecordParse {
  userInfo record;                       // meaningful only when `error` is empty
  std::vector<std::string> missingKeys;  // fields absent from the text, given new-record values
  std::vector<FieldDamage> damaged;      // what was reset or cut; empty for a sound record
  std::string error;                     // why the text is not a record at all; empty otherwise
  bool ok() const { return error.empty(); }
  bool sound() const { return ok() && damaged.empty(); }
  // Every field read as written: the record the text holds, with nothing filled in.
  bool whole() const { return sound() && missingKeys.empty(); }
};

// Reads a stored record field by field. Unknown keys are ignored; a missing key gets
// the new-record value (a missing Helmet list the created one: entry 0 owned); a Helmet
// list of another length is cut or padded with 0 to 26 entries (and listed). A field
// that cannot be read as its type (text for a number, 12.0 for an int, null, out of
// range, broken UTF-8) takes the value it has in `fresh` and is listed in `damaged`; so
// is a Helmet entry. A syntax error (a damaged byte) costs the value it lies in: reading
// goes on at the next field's key, or the list's next entry, and the value it may have
// cut takes `fresh`'s. Text cut short keeps the fields read whole before the cut. Only
// text that is not a JSON object at all is an error. Never throws; work and memory are
// bounded by the text's length.
RecordParse parseRecord(std::string_view json, const userInfo& fresh);
// The same with a new record (entry 0 of Helmet owned) as `fresh`.
RecordParse parseRecord(std::string_view json);

// One line naming the damaged fields and why, cut to a readable length.
std::string describeDamage(const std::vector<FieldDamage>& damaged);

}  // namespace gi
