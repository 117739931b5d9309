#include "state/record_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "state/record_fields.h"

namespace gi {
namespace {

// ---------------------------------------------------------------- writing
// Hand-written on to_chars: the record is saved several times a frame, and a
// generic writer would format floats through double and walk a DOM first.

constexpr std::size_t kNumberRoom = 32;  // an int64 or a float in shortest form, with room

std::size_t worstCase(const userInfo& r) {
  // Text may grow 6x ("\u001f" per byte); everything else is bounded per field.
  return 6 * (r.Id.size() + r.userName.size()) + kRecordFieldCount * (24 + kNumberRoom) +
         kHelmetCount * 12 + 16;
}

char* putRaw(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

char* putText(char* p, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = '"';
  const auto* c = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = c + s.size();
  while (c < end) {
    unsigned b = *c;
    if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') {
      *p++ = char(b);
      ++c;
      continue;
    }
    if (b < 0x80) {
      *p++ = '\\';
      switch (b) {
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        case '\n': *p++ = 'n'; break;
        case '\r': *p++ = 'r'; break;
        case '\t': *p++ = 't'; break;
        case '\b': *p++ = 'b'; break;
        case '\f': *p++ = 'f'; break;
        default:
          p = putRaw(p, "u00");
          *p++ = kHex[b >> 4];
          *p++ = kHex[b & 15];
      }
      ++c;
      continue;
    }
    // A multi-byte sequence is copied when well-formed; a broken byte becomes U+FFFD,
    // so the stored text is always valid UTF-8 and always reads back.
    int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    std::string_view seq(reinterpret_cast<const char*>(c),
                         std::size_t(std::min<std::ptrdiff_t>(len, end - c)));
    if (seq.size() == std::size_t(len) && validUtf8(seq)) {
      p = putRaw(p, seq);
      c += len;
    } else {
      p = putRaw(p, "\xEF\xBF\xBD");
      ++c;
    }
  }
  *p++ = '"';
  return p;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* putUnsigned(char* p, uint64_t v) {
  if (v < 10) {
    *p++ = char('0' + v);
    return p;
  }
  char buf[20];
  char* e = buf + sizeof buf;
  char* b = e;
  while (v >= 100) {
    const auto pair = std::size_t(v % 100) * 2;
    v /= 100;
    *--b = kDigitPairs[pair + 1];
    *--b = kDigitPairs[pair];
  }
  if (v >= 10) {
    *--b = kDigitPairs[v * 2 + 1];
    *--b = kDigitPairs[v * 2];
  } else {
    *--b = char('0' + v);
  }
  return putRaw(p, std::string_view(b, std::size_t(e - b)));
}

char* putNumber(char* p, int64_t v) {
  if (v < 0) {
    *p++ = '-';
    return putUnsigned(p, ~uint64_t(v) + 1);  // also right for the smallest int64
  }
  return putUnsigned(p, uint64_t(v));
}

char* putFloat(char* p, float v) {
  if (!std::isfinite(v)) v = 0;  // JSON cannot hold NaN or infinity
  // Timers at rest are 0 and many values are small whole numbers; for those the shortest
  // form is the integer itself (fewer than five digits, or no trailing zero below 2^24,
  // where every integer is a float of its own), so to_chars would write the same digits.
  if (v == std::trunc(v) && std::fabs(v) < 16777216.0f) {
    const auto i = int64_t(v);
    if ((i > -10000 && i < 10000) || i % 10 != 0) {
      if (std::signbit(v)) *p++ = '-';
      return putUnsigned(p, uint64_t(i < 0 ? -i : i));
    }
  }
  return std::to_chars(p, p + kNumberRoom, v).ptr;
}

}  // namespace

void appendJson(const userInfo& r, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + worstCase(r));
  char* p = out.data() + start;
  *p++ = '{';
  bool first = true;
  for (const RecordField& f : recordFields()) {
    if (!first) *p++ = ',';
    first = false;
    *p++ = '"';
    p = putRaw(p, f.name);
    p = putRaw(p, "\":");
    switch (f.kind) {
      case FieldKind::Text: p = putText(p, r.*(f.text)); break;
      case FieldKind::Int32: p = putNumber(p, int64_t{r.*(f.i32)}); break;
      case FieldKind::Int64: p = putNumber(p, r.*(f.i64)); break;
      case FieldKind::Float32: p = putFloat(p, r.*(f.f32)); break;
      case FieldKind::Int32List: {
        *p++ = '[';
        const auto& list = r.*(f.list);
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (i) *p++ = ',';
          p = putNumber(p, int64_t{list[i]});
        }
        *p++ = ']';
        break;
      }
    }
  }
  *p++ = '}';
  out.resize(std::size_t(p - out.data()));
}

std::string toJson(const userInfo& r) {
  std::string out;
  appendJson(r, out);
  return out;
}

}  // namespace gi
