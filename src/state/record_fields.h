#pragma once
// The fields of the player record, described once, in declaration order. The
// JSON writer and reader and the automation's `set FIELD VALUE` are driven by
// this table, so a field added to userInfo is added here and nowhere else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/user_info.h"

namespace gi {

enum class FieldKind { Text, Int32, Int64, Float32, Int32List };

struct RecordField {
  std::string_view name;
  FieldKind kind;
  // Exactly one of these is set, the one matching `kind`.
  std::string userInfo::*text = nullptr;
  int32_t userInfo::*i32 = nullptr;
  int64_t userInfo::*i64 = nullptr;
  float userInfo::*f32 = nullptr;
  std::array<int32_t, 26> userInfo::*list = nullptr;
};

inline constexpr std::size_t kRecordFieldCount = 38;
inline constexpr std::size_t kHelmetCount = std::tuple_size_v<decltype(userInfo::Helmet)>;
// Longest text a record field holds, in bytes: names and ids are far shorter, and the whole
// record is saved several times a frame.
inline constexpr std::size_t kMaxRecordText = 1024;

// All fields, in declaration order ("Id" ... "Helmet").
const std::array<RecordField, kRecordFieldCount>& recordFields();

// The field named exactly `name`, or null.
const RecordField* findRecordField(std::string_view name);

// Sets one field from text, exactly parsed and range-checked: integers in decimal,
// floats in decimal or exponent form (finite only), text taken as it is (UTF-8, at most
// kMaxRecordText bytes).
// `index` selects a list entry and is required for lists, refused otherwise.
// Returns an error message, or empty on success (then the record is changed).
std::string setField(userInfo& record, std::string_view name, std::optional<int> index,
                     std::string_view value);

// The same with the field written as the automation writes it: "gold" or "Helmet[3]".
std::string setField(userInfo& record, std::string_view spec, std::string_view value);

// Exact parsing shared with the readers: whole text, no spaces, no leading '+'.
std::optional<int64_t> parseInt64(std::string_view text);
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<float> parseFloat32(std::string_view text);  // finite values only

// The longest start of `text` that is at most `max` bytes and does not split a UTF-8 sequence.
std::string_view cutUtf8(std::string_view text, std::size_t max);

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool validUtf8(std::string_view text);

}  // namespace gi
