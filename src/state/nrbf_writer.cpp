/*
 * Encodes records by appending bytes to the caller's vector: each record method writes a one-byte
 * record type, then its fields through le() for numbers and text() for strings. Nothing is
 * remembered between calls except that vector, so the order of calls is the order of the stream.
 */
#include "state/nrbf_writer.h"

#include <bit>
#include <cstring>

#include "state/record_fields.h"

namespace gi::nrbf {

// Shifting the value, not copying its memory, puts the low byte first on every host: 0x0102 in 4
// bytes gives 02 01 00 00.
void Writer::le(uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) byte(uint8_t(v >> (8 * i)));
}

void Writer::int32(int32_t v) { le(uint32_t(v), 4); }
void Writer::int64(int64_t v) { le(uint64_t(v), 8); }
void Writer::single(float v) { le(std::bit_cast<uint32_t>(v), 4); }

void Writer::text(std::string_view s) {
  // The length counts bytes, so any broken sequence is replaced before it is measured.
  std::string clean;
  std::string_view body = s;
  if (!validUtf8(s)) {
    clean.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) {
      const auto b = static_cast<unsigned char>(s[i]);
      const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      std::string_view seq = s.substr(i, len);
      if (seq.size() == len && validUtf8(seq)) {
        clean.append(seq);
        i += len;
      } else {
        clean.append("\xEF\xBF\xBD");
        // Skip one byte, not len, so that a good character after a broken lead byte survives: C3
        // 41 becomes U+FFFD and then "A".
        ++i;
      }
    }
    body = clean;
  }
  uint32_t n = uint32_t(body.size());
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 gives AC 02.
  // The test comes last so that length 0 still writes one byte.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    byte(n ? b | 0x80 : b);
  } while (n);
  out_.insert(out_.end(), body.begin(), body.end());
}

void Writer::header(int32_t rootId, int32_t headerId) {
  record(RecordType::SerializedStreamHeader);
  int32(rootId);
  int32(headerId);
  int32(1);  // major version
  int32(0);  // minor version
}

void Writer::library(int32_t libraryId, std::string_view name) {
  record(RecordType::BinaryLibrary);
  int32(libraryId);
  text(name);
}

void Writer::classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      std::span<const MemberSpec> members, int32_t libraryId) {
  record(RecordType::ClassWithMembersAndTypes);
  int32(objectId);
  text(className);
  int32(int32_t(members.size()));
  // Names, types and extra type bytes are three separate runs over the members, and the third
  // skips members that are not primitive or primitive arrays.
  for (const MemberSpec& m : members) text(m.name);
  for (const MemberSpec& m : members) byte(uint8_t(m.type));
  for (const MemberSpec& m : members)
    if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
      byte(uint8_t(m.primitive));
  int32(libraryId);
}

void Writer::objectString(int32_t objectId, std::string_view s) {
  record(RecordType::BinaryObjectString);
  int32(objectId);
  text(s);
}

void Writer::memberReference(int32_t idRef) {
  record(RecordType::MemberReference);
  int32(idRef);
}

void Writer::arraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
  record(RecordType::ArraySinglePrimitive);
  int32(objectId);
  int32(int32_t(values.size()));
  byte(uint8_t(PrimitiveType::Int32));
  for (int32_t v : values) int32(v);
}

void Writer::messageEnd() { record(RecordType::MessageEnd); }

}  // namespace gi::nrbf
