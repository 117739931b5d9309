#include "state/record_json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <bitset>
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

// ---------------------------------------------------------------- reading

constexpr int kMaxDepth = 32;  // nesting allowed inside ignored values
constexpr std::size_t kKeptBuffer = 64 * 1024;  // the parse buffer is kept up to this size

class Handler {
 public:
  explicit Handler(userInfo& r) : r_(r) {}

  std::string error;
  std::bitset<kRecordFieldCount> seen;

  bool Null() { return scalar("null"); }
  bool Bool(bool) { return scalar("true/false"); }
  // Numbers arrive as text (kParseNumbersAsStringsFlag); these are never called.
  bool Int(int) { return scalar("a number"); }
  bool Uint(unsigned) { return scalar("a number"); }
  bool Int64(int64_t) { return scalar("a number"); }
  bool Uint64(uint64_t) { return scalar("a number"); }
  bool Double(double) { return scalar("a number"); }

  bool RawNumber(const char* s, rapidjson::SizeType len, bool) {
    std::string_view text(s, len);
    if (skip_ > 0 || (depth_ == 1 && !field_)) return valueDone();
    if (inList_) {
      // Nearly every entry is one digit (an owned flag): no need for the general parser.
      std::optional<int32_t> v;
      if (len == 1 && unsigned(s[0] - '0') <= 9)
        v = s[0] - '0';
      else
        v = parseInt32(text);
      if (!v) return fail("Helmet entry " + std::to_string(listCount_) + " is not a 32-bit integer");
      if (listCount_ < kHelmetCount) (r_.*(field_->list))[listCount_] = *v;
      ++listCount_;  // entries past the 26th are dropped
      return true;
    }
    if (depth_ != 1) return fail("the text is not a JSON object");
    switch (field_->kind) {
      case FieldKind::Int32: {
        auto v = parseInt32(text);
        if (!v) return fail(name() + " is not a 32-bit integer");
        r_.*(field_->i32) = *v;
        break;
      }
      case FieldKind::Int64: {
        auto v = parseInt64(text);
        if (!v) return fail(name() + " is not a 64-bit integer");
        r_.*(field_->i64) = *v;
        break;
      }
      case FieldKind::Float32: {
        auto v = parseFloat32(text);
        if (!v) return fail(name() + " is not a float32 number");
        r_.*(field_->f32) = *v;
        break;
      }
      default:
        return fail(name() + " should be " + expected() + ", not a number");
    }
    return valueDone();
  }

  bool String(const char* s, rapidjson::SizeType len, bool) {
    if (skip_ > 0 || (depth_ == 1 && !field_)) return valueDone();
    if (depth_ != 1 || inList_ || field_->kind != FieldKind::Text)
      return fail(depth_ == 0 ? "the text is not a JSON object"
                              : name() + " should be " + expected() + ", not text");
    std::string_view text(s, len);
    if (!validUtf8(text)) return fail(name() + " is not valid UTF-8");
    (r_.*(field_->text)).assign(text);
    return valueDone();
  }

  bool StartObject() {
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    if (skip_ > 0 || !field_) return nest();
    return fail(name() + " should be " + expected() + ", not an object");
  }
  bool Key(const char* s, rapidjson::SizeType len, bool) {
    if (skip_ > 0) return true;
    field_ = lookup(std::string_view(s, len));
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    if (skip_ > 0) return unnest();
    depth_ = 0;
    return true;
  }

  bool StartArray() {
    if (depth_ == 0) return fail("the text is a JSON array, not an object");
    if (skip_ > 0 || !field_) return nest();
    if (inList_ || field_->kind != FieldKind::Int32List)
      return fail(name() + " should be " + expected() + ", not a list");
    inList_ = true;
    listCount_ = 0;
    (r_.*(field_->list)).fill(0);  // a short list is padded with 0
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    if (skip_ > 0) return unnest();
    inList_ = false;
    return valueDone();
  }

 private:
  bool scalar(const char* what) {
    if (skip_ > 0 || (depth_ == 1 && !field_ && !inList_)) return valueDone();
    if (depth_ == 0) return fail("the text is not a JSON object");
    return fail(name() + " should be " + expected() + ", not " + what);
  }
  bool nest() {
    if (++skip_ > kMaxDepth) return fail("an ignored value is nested too deeply");
    return true;
  }
  bool unnest() {
    --skip_;
    return skip_ > 0 ? true : valueDone();
  }
  bool valueDone() {
    if (skip_ == 0 && field_) seen.set(std::size_t(field_ - recordFields().data()));
    if (skip_ == 0) field_ = nullptr;
    return true;
  }
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }
  std::string name() const { return field_ ? std::string(field_->name) : std::string("value"); }
  std::string expected() const {
    if (!field_) return "a value";
    switch (field_->kind) {
      case FieldKind::Text: return "text";
      case FieldKind::Int32List: return "a list of integers";
      default: return "a number";
    }
  }
  const RecordField* lookup(std::string_view key) {
    // Stored records come in declaration order: try the field after the last one first.
    const auto& fields = recordFields();
    if (next_ < fields.size() && fields[next_].name == key) return &fields[next_++];
    const RecordField* f = findRecordField(key);
    if (f) next_ = std::size_t(f - fields.data()) + 1;
    return f;
  }

  userInfo& r_;
  const RecordField* field_ = nullptr;  // the key being read, null for an unknown key
  std::size_t next_ = 0;
  int depth_ = 0;  // 1 inside the record object
  int skip_ = 0;   // nesting inside an ignored value
  bool inList_ = false;
  std::size_t listCount_ = 0;
};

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

RecordParse parseRecord(std::string_view json) {
  RecordParse result;
  Handler handler(result.record);
  // In-situ parsing hands out strings and numbers where they lie instead of copying them,
  // which halves the time; it needs a writable, NUL-terminated copy.
  thread_local std::string buffer;
  buffer.assign(json.data(), json.size());
  rapidjson::InsituStringStream stream(buffer.data());
  rapidjson::Reader reader;
  // Recursion is bounded by the handler, which refuses nesting past kMaxDepth; the text
  // fields' UTF-8 is checked on their own (strings of ignored keys need no check).
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;
  rapidjson::ParseResult ok = reader.Parse<kFlags>(stream, handler);
  const std::size_t end = stream.Tell();
  if (buffer.capacity() > kKeptBuffer) std::string().swap(buffer);  // after a huge text
  if (!ok) {
    if (!handler.error.empty())
      result.error = handler.error;
    else if (json.empty())
      result.error = "the text is empty";
    else
      result.error = std::string(rapidjson::GetParseError_En(ok.Code())) + " (at byte " +
                     std::to_string(ok.Offset()) + ")";
    return result;
  }
  if (end != json.size()) {
    // The stream reads a NUL byte as its end; text after one is not JSON.
    result.error = "a NUL byte at byte " + std::to_string(end);
    return result;
  }
  const auto& fields = recordFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (handler.seen.test(i)) continue;
    result.missingKeys.emplace_back(fields[i].name);
    if (fields[i].kind == FieldKind::Int32List) (result.record.*(fields[i].list))[0] = 1;
  }
  return result;
}

}  // namespace gi
