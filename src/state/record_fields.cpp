/*
 * Gives access to the record's fields by name through one constant table, whose entries pair a
 * name with a kind and a pointer to member. setField() finds the entry, checks the index, parses
 * the text strictly and stores through the pointer the kind selects; the record changes only when
 * the returned message is empty. The number parsers and UTF-8 helpers keep no state and can be
 * used on their own.
 */
#include "state/record_fields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace gi {
namespace {

// Each of these builders sets the one pointer that matches its kind and leaves the rest null.
// setField() picks the pointer by kind without a null check, so the two must agree.
constexpr RecordField text(std::string_view n, std::string userInfo::*m) {
  return {n, FieldKind::Text, m, nullptr, nullptr, nullptr, nullptr};
}
constexpr RecordField i32(std::string_view n, int32_t userInfo::*m) {
  return {n, FieldKind::Int32, nullptr, m, nullptr, nullptr, nullptr};
}
constexpr RecordField i64(std::string_view n, int64_t userInfo::*m) {
  return {n, FieldKind::Int64, nullptr, nullptr, m, nullptr, nullptr};
}
constexpr RecordField f32(std::string_view n, float userInfo::*m) {
  return {n, FieldKind::Float32, nullptr, nullptr, nullptr, m, nullptr};
}
constexpr RecordField list(std::string_view n, std::array<int32_t, 26> userInfo::*m) {
  return {n, FieldKind::Int32List, nullptr, nullptr, nullptr, nullptr, m};
}

// The name and the member pointer come from the same token, so they cannot drift apart, and a
// builder of the wrong type does not compile. kRecordFieldCount must equal the number of entries:
// extra ones do not compile, but too few leave trailing entries with no name and null pointers.
#define GI_FIELD(kind, name) kind(#name, &userInfo::name)
constexpr std::array<RecordField, kRecordFieldCount> kFields = {
    GI_FIELD(text, Id),           GI_FIELD(text, userName),    GI_FIELD(i32, stagetype),
    GI_FIELD(i32, userLv),        GI_FIELD(i32, promotionLv),  GI_FIELD(i32, monsterLv),
    GI_FIELD(i32, BossLv),        GI_FIELD(i32, monsterLv2),   GI_FIELD(i32, BossLv2),
    GI_FIELD(i64, tMonster),      GI_FIELD(i64, gold),         GI_FIELD(i64, exp),
    GI_FIELD(i64, goldiron),      GI_FIELD(i64, promotionexp), GI_FIELD(i64, _inc),
    GI_FIELD(i64, _pro),          GI_FIELD(i64, _per),         GI_FIELD(i32, ticket),
    GI_FIELD(i32, bgm),           GI_FIELD(i32, sft),          GI_FIELD(f32, Ads1Time),
    GI_FIELD(f32, Ads2Time),      GI_FIELD(f32, ticketTime),   GI_FIELD(f32, GoldironTime),
    GI_FIELD(f32, adTime),        GI_FIELD(f32, Boss1Time),    GI_FIELD(f32, Boss2Time),
    GI_FIELD(f32, d1Time),        GI_FIELD(f32, d2Time),       GI_FIELD(i32, wearHelmet),
    GI_FIELD(i32, wearWeapon),    GI_FIELD(i32, wearCape),     GI_FIELD(i32, tutorial),
    GI_FIELD(f32, gold_per),      GI_FIELD(i32, _pat1),        GI_FIELD(i32, _pat2),
    GI_FIELD(i32, _pat3),         GI_FIELD(list, Helmet),
};
#undef GI_FIELD

template <class T>
std::optional<T> parseInteger(std::string_view s) {
  T v{};
  if (s.empty()) return std::nullopt;
  // Short plain numbers (nearly every stored value) cannot overflow: add up the digits.
  const bool negative = s[0] == '-';
  // The flag counts as 1 here and as the start index of the loop below, so the sign is skipped in
  // both.
  const std::size_t digits = s.size() - negative;
  // Nine digits stay below 10^9, which fits either integer type. Longer text goes to from_chars,
  // which reports overflow, and so does a lone "-", which it refuses.
  if (digits > 0 && digits <= 9) {
    int64_t acc = 0;
    for (std::size_t i = negative; i < s.size(); ++i) {
      // A character below '0' wraps round to a huge unsigned value, so the one comparison that
      // follows rejects both sides of the digit range.
      const unsigned d = unsigned(s[i]) - '0';
      if (d > 9) return std::nullopt;
      acc = acc * 10 + d;
    }
    return T(negative ? -acc : acc);
  }
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  // The pointer test refuses trailing text: "1234567890x" parses as far as the x and fails here.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;  // an error line stays one readable line
  std::string out = "\"";
  out.append(s.substr(0, kShown));
  if (s.size() > kShown) out += "...";
  return out + "\"";
}

const char* kindName(FieldKind k) {
  switch (k) {
    case FieldKind::Text: return "text";
    case FieldKind::Int32: return "a 32-bit integer";
    case FieldKind::Int64: return "a 64-bit integer";
    case FieldKind::Float32: return "a finite number";
    // Worded for a single entry, because setField() sets a list one entry at a time.
    case FieldKind::Int32List: return "a 32-bit integer";
  }
  return "";
}

}  // namespace

const std::array<RecordField, kRecordFieldCount>& recordFields() { return kFields; }

const RecordField* findRecordField(std::string_view name) {
  for (const auto& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

std::optional<int64_t> parseInt64(std::string_view text) { return parseInteger<int64_t>(text); }
std::optional<int32_t> parseInt32(std::string_view text) { return parseInteger<int32_t>(text); }

std::optional<float> parseFloat32(std::string_view s) {
  // from_chars also takes "inf", "nan" and hex-free forms like "5." and ".5"; only the
  // decimal forms are numbers here.
  if (s.empty()) return std::nullopt;
  // '+' is let through for exponents such as "1e+5"; a leading one is still refused by from_chars,
  // which does not take it.
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    if (!ok) return std::nullopt;
  }
  float v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // A value too large for a float, such as "1e39", is reported through ec, not rounded to
  // infinity.
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string_view cutUtf8(std::string_view s, std::size_t max) {
  if (s.size() <= max) return s;
  // s[n] is the first byte dropped. While it is a continuation byte the cut lies inside a
  // sequence, so it moves back to the lead byte: 61 C3 A9 with max 2 is cut to 61.
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

bool validUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int len;
    uint32_t cp;
    // C0 and C1 could only begin overlong forms, so leaving them out here means two-byte sequences
    // need no minimum check later.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the loop, which reads up to p[len - 1].
    if (end - p < len) return false;
    for (int i = 1; i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts at 3 and becomes 0xE9.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The right byte pattern is not enough: ED A0 80 decodes to the surrogate 0xD800, and F4 90 80
    // 80 to 0x110000, past the last code point.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += len;
  }
  return true;
}

std::string setField(userInfo& r, std::string_view name, std::optional<int> index,
                     std::string_view value) {
  const RecordField* f = findRecordField(name);
  if (!f) return "unknown record field " + quoted(name);
  const std::string n(name);
  // Settled before the switch, so the list case can use *index without testing it again.
  if (f->kind == FieldKind::Int32List) {
    if (!index) return n + " is a list: give an entry, " + n + "[0] to " + n + "[25]";
    if (*index < 0 || *index >= int(kHelmetCount))
      return n + "[" + std::to_string(*index) + "] is out of range 0 to 25";
  } else if (index) {
    return n + " is not a list";
  }
  // Tells a number that does not fit from text that is no number: for a 32-bit field "3000000000"
  // is out of range, while "12a" is not an integer. Only plain digits count, so "1e39" for a float
  // is reported as not a finite number.
  auto bad = [&] {
    std::string_view digits = value.substr(!value.empty() && value[0] == '-' ? 1 : 0);
    bool integral = !digits.empty() && digits.find_first_not_of("0123456789") == digits.npos;
    if (integral && f->kind != FieldKind::Text)
      return n + ": " + quoted(value) + " is out of range for " + kindName(f->kind);
    return n + ": " + quoted(value) + " is not " + kindName(f->kind);
  };
  switch (f->kind) {
    case FieldKind::Text:
      if (!validUtf8(value)) return n + ": the text is not valid UTF-8";
      if (value.size() > kMaxRecordText)
        return n + ": the text is " + std::to_string(value.size()) + " bytes, at most " +
               std::to_string(kMaxRecordText) + " are kept";
      r.*(f->text) = std::string(value);
      return {};
    case FieldKind::Int32: {
      auto v = parseInt32(value);
      if (!v) return bad();
      r.*(f->i32) = *v;
      return {};
    }
    case FieldKind::Int64: {
      auto v = parseInt64(value);
      if (!v) return bad();
      r.*(f->i64) = *v;
      return {};
    }
    case FieldKind::Float32: {
      auto v = parseFloat32(value);
      if (!v) return bad();
      r.*(f->f32) = *v;
      return {};
    }
    case FieldKind::Int32List: {
      auto v = parseInt32(value);
      if (!v) return bad();
      (r.*(f->list))[std::size_t(*index)] = *v;
      return {};
    }
  }
  // Each case above returns, so this is reached only by a kind the switch does not list.
  return "unhandled field kind";
}

std::string setField(userInfo& r, std::string_view spec, std::string_view value) {
  auto open = spec.find('[');
  if (open == std::string_view::npos) return setField(r, spec, std::nullopt, value);
  if (spec.back() != ']') return "bad field " + quoted(spec) + ": expected NAME[INDEX]";
  // The '[' and the final ']' are two characters, so the length cannot wrap below zero. For
  // "Helmet[3]" open is 6 and the size 9, leaving the one character "3"; "Helmet[]" leaves nothing
  // and is refused. "Helmet[-1]" parses, and the range check in the other overload rejects it.
  auto idx = parseInt32(spec.substr(open + 1, spec.size() - open - 2));
  if (!idx) return "bad field " + quoted(spec) + ": the index is not a number";
  return setField(r, spec.substr(0, open), *idx, value);
}

}  // namespace gi
