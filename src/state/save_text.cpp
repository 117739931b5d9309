/*
 * Turns a player record into one line of text and back. Encoding stacks layers: the record becomes
 * JSON, the JSON is compressed, the bytes become base64url behind a version prefix, and a CRC over
 * all of that closes the line. Decoding takes the layers off in the opposite order and stops at
 * the first that does not hold, which decides the error kind. Length, prefix and check are tested
 * before anything is unpacked. Both directions share the constants and helpers at the top, so a
 * change to one side must be matched on the other.
 */
#include "state/save_text.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "state/record_fields.h"
#include "state/record_json.h"

namespace gi {

namespace {

constexpr std::string_view kPrefix = "GI";
constexpr char kSep = '.';
// A character's index is its 6-bit value: 'A' is 0, '_' is 63. '.' is not among them, so the last
// '.' of a written line is the one before the check.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int8_t, 256> makeDecodeTable() {
  std::array<int8_t, 256> t{};
  // Marks characters outside the alphabet; left at 0 they would read as 'A'.
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[uint8_t(kAlphabet[i])] = int8_t(i);
  return t;
}
constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

// Appends, because the caller's prefix is already in `out`. Three bytes make four characters, so
// "GI1" becomes "R0kx"; one or two bytes left over make two or three characters, with zeros in the
// unused low bits.
void appendBase64(const std::vector<uint8_t>& in, std::string& out) {
  size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
  }
  const size_t rest = in.size() - i;
  if (rest == 1) {
    const uint32_t v = uint32_t(in[i]) << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
  } else if (rest == 2) {
    const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
  }
}

// Canonical base64url only: no padding, and the unused low bits of the last character 0,
// so that every byte sequence has exactly one spelling.
bool decodeBase64(std::string_view in, std::vector<uint8_t>& out) {
  if (in.size() % 4 == 1) return false;
  out.clear();
  out.reserve(in.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    const int8_t d = kDecode[uint8_t(c)];
    if (d < 0) return false;
    acc = (acc << 6) | uint32_t(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t(acc >> bits));
      // Keeps just the bits not yet written out. After 'R' (17) and '0' (52) `acc` is 1140 with 12
      // bits: 1140 >> 4 gives the byte 71, and the 4 bits left hold 4.
      acc &= (1u << bits) - 1;
    }
  }
  // Bits left at the end must be zero: "QQ" is the byte 0x41, while "QR" would give the same byte
  // with a 1 left over and is refused.
  return acc == 0;
}

uint32_t crcOf(std::string_view text) {
  return uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                        uInt(text.size())));
}

std::string hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

SaveTextRead refuse(SaveTextError kind, std::string why) {
  SaveTextRead r;
  r.kind = kind;
  r.error = std::move(why);
  return r;
}

}  // namespace

std::string encodeSaveText(const userInfo& record) {
  const std::string json = toJson(record);
  // `size` goes into compress2 as the room available and comes back as the bytes used, hence the
  // resize after it.
  uLongf size = compressBound(uLong(json.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(json.data()),
                uLong(json.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};  // only when out of memory
  packed.resize(size);
  std::string out;
  out.reserve(8 + size * 4 / 3 + 10);
  out.append(kPrefix).append(std::to_string(kSaveTextVersion)).push_back(kSep);
  appendBase64(packed, out);
  // Taken before the second separator is added, so it covers exactly what decodeSaveText later
  // calls `body`.
  const uint32_t check = crcOf(out);
  out.push_back(kSep);
  out.append(hex8(check));
  return out;
}

SaveTextRead decodeSaveText(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return refuse(SaveTextError::Empty, "the text is empty");
  if (text.size() > kMaxSaveTextBytes)
    return refuse(SaveTextError::Foreign, "the text is longer than any saved record (" +
                                              std::to_string(text.size()) + " bytes)");

  // "GI<version>." with the version in plain decimal digits.
  size_t digits = 0;
  // At most nine digits are counted, so std::stoi below cannot overflow an int; a tenth digit then
  // stands where the '.' must be and makes the text Foreign.
  if (text.substr(0, kPrefix.size()) == kPrefix)
    while (kPrefix.size() + digits < text.size() && digits < 9 &&
           text[kPrefix.size() + digits] >= '0' && text[kPrefix.size() + digits] <= '9')
      ++digits;
  const size_t head = kPrefix.size() + digits;
  if (digits == 0 || head >= text.size() || text[head] != kSep ||
      text[kPrefix.size()] == '0')
    return refuse(SaveTextError::Foreign, "this is not a goldiron saved record");
  const int version = std::stoi(std::string(text.substr(kPrefix.size(), digits)));

  // Finds at least the '.' at `head`, so it is not npos. Finding that same one means the line has
  // no second separator, as in "GI1.abc".
  const size_t last = text.rfind(kSep);
  if (last == head) return refuse(SaveTextError::Damaged, "the record's check is missing");
  const std::string_view body = text.substr(0, last);
  const std::string_view check = text.substr(last + 1);
  bool hexOk = check.size() == 8;
  for (char c : check) hexOk = hexOk && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  // Checked before the version: a damaged version number must not pass as a newer game.
  if (!hexOk || hex8(crcOf(body)) != check)
    return refuse(SaveTextError::Damaged,
                  "the text was changed or cut: its check does not match (" +
                      std::to_string(text.size()) + " characters)");
  // Zero and leading zeros were refused above, so with kSaveTextVersion at 1 any other number is a
  // later one. Raising the constant would make this test call older lines newer too.
  if (version != kSaveTextVersion)
    return refuse(SaveTextError::Newer, "the record was saved by a newer goldiron (format " +
                                            std::to_string(version) + "; this one reads format " +
                                            std::to_string(kSaveTextVersion) + ")");

  std::vector<uint8_t> packed;
  if (!decodeBase64(body.substr(head + 1), packed))
    return refuse(SaveTextError::Damaged, "the text holds characters a saved record never has");
  std::string json(kMaxSaveJsonBytes, '\0');
  uLongf size = uLongf(json.size());
  const int z = uncompress(reinterpret_cast<Bytef*>(json.data()), &size, packed.data(),
                           uLong(packed.size()));
  // The output buffer bounds what a small payload can inflate to. Z_BUF_ERROR counts as too large
  // a record only if that buffer was filled.
  if (z != Z_OK)
    return refuse(SaveTextError::Damaged,
                  z == Z_BUF_ERROR && size == json.size()
                      ? "the record is larger than any saved record"
                      : "the record inside the text cannot be unpacked");
  // Cuts off the unused zero bytes, which would otherwise reach the parser as text.
  json.resize(size);

  RecordParse parsed = parseRecord(json);
  if (!parsed.ok()) return refuse(SaveTextError::NotARecord, "the text holds no record: " + parsed.error);
  if (!parsed.damaged.empty())
    return refuse(SaveTextError::NotARecord,
                  "the record holds values this game cannot use: " + describeDamage(parsed.damaged));
  // A record this game wrote has every field; one without some would start them afresh.
  if (!parsed.missingKeys.empty()) {
    std::string names;
    for (const std::string& k : parsed.missingKeys) names += (names.empty() ? "" : ", ") + k;
    return refuse(SaveTextError::NotARecord,
                  "the record lacks " + std::to_string(parsed.missingKeys.size()) + " of its " +
                      std::to_string(kRecordFieldCount) + " fields (" +
                      std::string(cutUtf8(names, 300)) + ")");
  }
  SaveTextRead r;
  r.record = std::move(parsed.record);
  return r;
}

// The switch has no default, so a compiler can warn when a new kind lacks a message; the return
// after it serves values outside the enum.
std::string_view saveTextMessage(SaveTextError kind) {
  switch (kind) {
    case SaveTextError::None: return "기록을 불러왔습니다.";
    case SaveTextError::Empty: return "붙여 넣을 기록이 없습니다.";
    case SaveTextError::Foreign: return "goldiron의 저장 기록이 아닙니다.";
    case SaveTextError::Newer: return "더 새로운 버전의 게임에서 저장한 기록입니다. 게임을 업데이트해 주세요.";
    case SaveTextError::Damaged: return "기록이 손상되었거나 일부가 빠졌습니다. 다시 복사해 주세요.";
    case SaveTextError::NotARecord: return "기록을 읽을 수 없습니다.";
  }
  return "기록을 읽을 수 없습니다.";
}

}  // namespace gi
