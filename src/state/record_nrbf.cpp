/*
 * Converts a userInfo record to a .NET binary (NRBF) stream and back, driven in both directions by
 * the table from recordFields(). Writing declares the members in table order, then emits their
 * values in that same order, with the list's contents after the class. Reading decodes the whole
 * stream first, checks the root class, then matches members by name, so their order in the stream
 * does not matter. A value that does not fit its field fails the parse, while absent members keep
 * the caller's defaults and unknown ones are skipped.
 */
#include "state/record_nrbf.h"

#include <bit>
#include <bitset>
#include <cmath>
#include <limits>
#include <optional>

#include "state/nrbf_reader.h"
#include "state/nrbf_writer.h"
#include "state/record_fields.h"

namespace gi {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// Ids must stay distinct within a stream, so values count up from 3, past the class and the
// library.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstValueId = 3;  // strings and the helmet list, in field order

// The type declared here must agree with the writer call toNrbf makes for the same kind, because a
// reader uses the declaration to decide how many bytes to take.
nrbf::MemberSpec memberSpec(const RecordField& f) {
  switch (f.kind) {
    case FieldKind::Text: return {f.name, BinaryType::String};
    case FieldKind::Int32: return {f.name, BinaryType::Primitive, PrimitiveType::Int32};
    case FieldKind::Int64: return {f.name, BinaryType::Primitive, PrimitiveType::Int64};
    case FieldKind::Float32: return {f.name, BinaryType::Primitive, PrimitiveType::Single};
    case FieldKind::Int32List: return {f.name, BinaryType::PrimitiveArray, PrimitiveType::Int32};
  }
  return {f.name, BinaryType::Object};
}

// ---------------------------------------------------------------- reading values

std::optional<int64_t> signedValue(const nrbf::Value& v) {
  if (v.kind != nrbf::Value::Kind::Primitive) return std::nullopt;
  switch (v.type) {
    // Narrowing to the type's own width before widening restores the sign: an SByte with bits 0xFF
    // becomes 255, then -1.
    case PrimitiveType::SByte: return int8_t(uint8_t(v.bits));
    case PrimitiveType::Int16: return int16_t(uint16_t(v.bits));
    case PrimitiveType::Int32: return int32_t(uint32_t(v.bits));
    case PrimitiveType::Int64: return int64_t(v.bits);
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32: return int64_t(v.bits);
    case PrimitiveType::UInt64:
      // Anything above 2^63-1 would turn negative in the cast below.
      if (v.bits > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return int64_t(v.bits);
    default: return std::nullopt;
  }
}

// Must accept the same types as signedValue: the list reader checks the element type here once, so
// a later failure on an entry can only mean its value is too large.
bool isInteger(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::SByte:
    case PrimitiveType::Byte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64: return true;
    default: return false;
  }
}

// Supplies the words after "not" in the reader's messages. An object id that cannot be found is
// still called "an object".
std::string kindOf(const nrbf::Value& v, const nrbf::Document& doc) {
  switch (v.kind) {
    case nrbf::Value::Kind::Null: return "null";
    case nrbf::Value::Kind::Primitive:
      switch (v.type) {
        case PrimitiveType::Boolean: return "a boolean";
        case PrimitiveType::Char: return "a character";
        case PrimitiveType::Decimal: return "a decimal";
        case PrimitiveType::Double:
        case PrimitiveType::Single: return "a floating-point number";
        case PrimitiveType::TimeSpan: return "a time span";
        case PrimitiveType::DateTime: return "a date";
        default: return "an integer";
      }
    case nrbf::Value::Kind::Object:
      if (const auto* o = doc.find(v.id)) switch (o->kind) {
          case nrbf::Document::ObjectKind::String: return "text";
          case nrbf::Document::ObjectKind::Class: return "an object";
          default: return "a list";
        }
      return "an object";
  }
  return "a value";
}

// Reads one member into its field, or says why its value is not the field's: a copy
// that comes from outside is refused whole rather than loaded with a field reset.
class FieldReader {
 public:
  FieldReader(const nrbf::Document& doc, userInfo& record) : doc_(doc), r_(record) {}

  // Empty when read.
  std::string read(const RecordField& f, const nrbf::Value& v) {
    // Each returned reason is a phrase that parseNrbfRecord puts after "the member <name> ". The
    // field is assigned only once its checks have passed.
    switch (f.kind) {
      case FieldKind::Text: {
        if (v.kind == nrbf::Value::Kind::Null) {  // a text never set
          (r_.*(f.text)).clear();
          return {};
        }
        const auto* o = v.kind == nrbf::Value::Kind::Object ? doc_.find(v.id) : nullptr;
        if (!o || o->kind != nrbf::Document::ObjectKind::String)
          return "should be text, not " + kindOf(v, doc_);
        // UTF-8 was checked by the decoder.
        const std::string_view whole = doc_.strings[o->index];
        // The limit counts bytes, not characters, so a two-byte UTF-8 character uses two of them.
        if (whole.size() > kMaxRecordText)
          return "holds " + std::to_string(whole.size()) + " bytes of text, more than the " +
                 std::to_string(kMaxRecordText) + " a record keeps";
        r_.*(f.text) = std::string(whole);
        return {};
      }
      case FieldKind::Int32: {
        // Any integer width is accepted if the value fits: an Int64 holding 5 is read, one holding
        // 3000000000 is refused.
        auto n = signedValue(v);
        if (!n) return "should be an integer, not " + kindOf(v, doc_);
        if (*n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
          return std::to_string(*n) + " is out of range for a 32-bit integer";
        r_.*(f.i32) = int32_t(*n);
        return {};
      }
      case FieldKind::Int64: {
        auto n = signedValue(v);
        if (!n) {
          // signedValue also fails for a UInt64 that is too large; without this case the message
          // would read "should be an integer, not an integer".
          if (v.kind == nrbf::Value::Kind::Primitive && v.type == PrimitiveType::UInt64)
            return std::to_string(v.bits) + " is out of range for a 64-bit integer";
          return "should be an integer, not " + kindOf(v, doc_);
        }
        r_.*(f.i64) = *n;
        return {};
      }
      case FieldKind::Float32: {
        float x = 0;
        if (v.kind == nrbf::Value::Kind::Primitive && v.type == PrimitiveType::Single) {
          x = std::bit_cast<float>(uint32_t(v.bits));
        } else if (v.kind == nrbf::Value::Kind::Primitive && v.type == PrimitiveType::Double) {
          // For example 0.5 survives the round trip through float, but 0.1 comes back as about
          // 0.1000000015 and is refused.
          const double d = std::bit_cast<double>(v.bits);
          // Only a double that is exactly a float is the same number.
          if (!std::isfinite(d) || double(float(d)) != d)
            return "the double " + std::to_string(d) + " is not a float32 value";
          x = float(d);
        } else {
          return "should be a number, not " + kindOf(v, doc_);
        }
        if (!std::isfinite(x)) return "is not a finite number";
        r_.*(f.f32) = x;
        return {};
      }
      case FieldKind::Int32List: {
        const auto* o = v.kind == nrbf::Value::Kind::Object ? doc_.find(v.id) : nullptr;
        const nrbf::PrimitiveArray* a =
            o && o->kind == nrbf::Document::ObjectKind::PrimitiveArray ? &doc_.arrays[o->index]
                                                                        : nullptr;
        if (!a || !isInteger(a->type)) return "should be a list of integers, not " + kindOf(v, doc_);
        // Filled aside and assigned after the loop, so a bad entry leaves the record's list as it
        // was.
        std::array<int32_t, kHelmetCount> out{};  // a short list is padded with 0
        const std::size_t size = nrbf::fixedSize(a->type);
        for (std::size_t i = 0; i < out.size() && i < std::size_t(a->length); ++i) {
          nrbf::Value e;
          e.kind = nrbf::Value::Kind::Primitive;
          e.type = a->type;
          // Entries are little-endian: Int16 bytes 0x34 0x12 give 0x34 | 0x12 << 8 = 0x1234.
          // Widening before the shift keeps the upper bytes of 64-bit entries.
          for (std::size_t b = 0; b < size; ++b) e.bits |= uint64_t(a->bytes[i * size + b]) << (8 * b);
          auto n = signedValue(e);
          if (!n || *n < std::numeric_limits<int32_t>::min() ||
              *n > std::numeric_limits<int32_t>::max())
            return "entry " + std::to_string(i) + " is out of range for a 32-bit integer";
          out[i] = int32_t(*n);
        }
        r_.*(f.list) = out;  // entries past the 26th are dropped
        return {};
      }
    }
    return "has a kind of field this reader does not know";
  }

 private:
  const nrbf::Document& doc_;
  userInfo& r_;
};

// Quotes a name from the stream for an error message, cut to 60 bytes so that a huge name cannot
// flood it.
std::string shown(std::string_view s) {
  constexpr std::size_t kShown = 60;
  return "\"" + std::string(s.substr(0, kShown)) + (s.size() > kShown ? "...\"" : "\"");
}

}  // namespace

std::vector<uint8_t> toNrbf(const userInfo& r) {
  std::vector<uint8_t> out;
  out.reserve(1536);
  nrbf::Writer w(out);
  const auto& fields = recordFields();
  std::array<nrbf::MemberSpec, kRecordFieldCount> members;
  // Values carry no names in the stream and are matched by position, so this loop and the value
  // loop below must follow the same order.
  for (std::size_t i = 0; i < fields.size(); ++i) members[i] = memberSpec(fields[i]);

  w.header(kRootId);
  w.library(kLibraryId, kRecordLibrary);
  w.classWithMembersAndTypes(kRootId, "userInfo", members, kLibraryId);
  int32_t nextId = kFirstValueId;
  // Holds a single id, so the table may contain only one list field; a second would overwrite it.
  int32_t listId = 0;
  for (const RecordField& f : fields) {
    switch (f.kind) {
      case FieldKind::Text: w.objectString(nextId++, r.*(f.text)); break;
      case FieldKind::Int32: w.int32(r.*(f.i32)); break;
      case FieldKind::Int64: w.int64(r.*(f.i64)); break;
      case FieldKind::Float32: w.single(r.*(f.f32)); break;
      case FieldKind::Int32List:
        // Only a reference goes among the members; the id is kept for the array record that
        // follows. Fields of kinds text, list, text would get ids 3, 4 and 5.
        listId = nextId++;
        w.memberReference(listId);
        break;
    }
  }
  // Resolves the reference written above, so it must come after the class's values and before the
  // end marker.
  for (const RecordField& f : fields)
    if (f.kind == FieldKind::Int32List) w.arraySinglePrimitive(listId, r.*(f.list));
  w.messageEnd();
  return out;
}

// Check `error` before using `record`: fields are written as they are read, so a failure midway
// leaves a mix of stream values and defaults.
NrbfRecordParse parseNrbfRecord(std::span<const uint8_t> bytes, const userInfo& fresh) {
  NrbfRecordParse result;
  nrbf::DecodeResult decoded = nrbf::decode(bytes, kMaxCloudRecord);
  if (!decoded.ok()) {
    result.error = bytes.empty() ? "there is no data" : "not a well-formed stream: " + decoded.error;
    return result;
  }
  const nrbf::Document& doc = decoded.doc;
  if (!doc.rootIsClass) {
    result.error = "the stream's root object is not a class record";
    return result;
  }
  if (doc.rootClass != "userInfo") {
    result.error = "the stream holds a " + shown(doc.rootClass) + ", not a userInfo record";
    return result;
  }
  result.record = fresh;
  std::bitset<kRecordFieldCount> seen;
  FieldReader reader(doc, result.record);
  const auto& fields = recordFields();
  for (std::size_t i = 0; i < doc.members.size(); ++i) {
    const RecordField* f = findRecordField(doc.members[i]);
    if (!f) continue;
    // Relies on findRecordField returning a pointer into this same table; a pointer to its fourth
    // entry gives index 3.
    const std::size_t index = std::size_t(f - fields.data());
    if (seen.test(index)) {
      result.error = "the member " + std::string(f->name) + " appears twice";
      return result;
    }
    seen.set(index);
    if (std::string why = reader.read(*f, doc.values[i]); !why.empty()) {
      result.error = "the member " + std::string(f->name) + " " + why;
      return result;
    }
  }
  // A missing member is not an error: its name is reported and the field keeps the value from
  // `fresh`.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!seen.test(i)) result.missingMembers.emplace_back(fields[i].name);
  return result;
}

NrbfRecordParse parseNrbfRecord(std::span<const uint8_t> bytes) {
  userInfo fresh;
  // This 1 survives only when the stream has no helmet list, since a list that is read replaces
  // the whole array.
  fresh.Helmet[0] = 1;
  return parseNrbfRecord(bytes, fresh);
}

}  // namespace gi
