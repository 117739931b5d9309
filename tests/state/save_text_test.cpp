/*
 * Encodes a sample record as one line of text, decodes it again, and gives the decoder damaged,
 * foreign and incomplete texts. A line is a head such as "GI1.", zlib-packed JSON in a
 * 64-character alphabet, a dot, and eight hex digits of CRC-32. The round trip and the damage
 * cases start from real encoder output. lineAround() instead puts a matching check around other
 * content, so that a refusal comes from that content.
 */
#include "state/save_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "state/record_json.h"

namespace gi {
namespace {

userInfo sampleRecord() {
  userInfo r;
  r.Id = "g-1042";
  r.userName = "김철수";
  r.userLv = 37;
  // Shows that the number stays an integer on its way through JSON: a double would round
  // 9223372036854775807 up to 9223372036854775808.
  r.gold = std::numeric_limits<int64_t>::max();
  r.goldiron = 12345;
  r._inc = 812;
  r.Boss1Time = 12.375f;
  r.ticketTime = -0.016f;
  r.Helmet[0] = 1;
  r.Helmet[17] = 1;
  return r;
}

// A line as the encoder would write it, around any bytes: for texts the encoder never makes.
std::string lineAround(const std::string& json, int version = 1) {
  // compressBound() gives the worst-case packed size; compress2() then overwrites size with the
  // bytes really used, and the buffer is cut to that.
  uLongf size = compressBound(uLong(json.size()));
  std::vector<uint8_t> packed(size);
  EXPECT_EQ(compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(json.data()),
                      uLong(json.size()), 9),
            Z_OK);
  packed.resize(size);
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string body = "GI" + std::to_string(version) + ".";
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t b : packed) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      body.push_back(a[(acc >> bits) & 63]);
    }
  }
  // Left-over bits fill the top of a last character, with no padding after it. The single byte
  // 0xFF gives '_' for its first six bits, and the two left over become 110000, index 48, 'w'.
  if (bits > 0) body.push_back(a[(acc << (6 - bits)) & 63]);
  char check[9];
  // The check covers the head too, so a line built with version 2 still carries a matching one.
  std::snprintf(check, sizeof check, "%08lx",
                crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
  return body + "." + check;
}

TEST(SaveText, RoundTripsTheRecordAsOneLine) {
  const userInfo r = sampleRecord();
  const std::string line = encodeSaveText(r);
  EXPECT_EQ(line.rfind("GI1.", 0), 0u) << line;
  EXPECT_EQ(line.find_first_of(" \n\r\t"), std::string::npos);
  EXPECT_LT(line.size(), 1000u);
  SaveTextRead back = decodeSaveText(line);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.record, r);
  EXPECT_EQ(toJson(back.record), toJson(r));
  // Pasted with the line break and spaces a messenger adds.
  SaveTextRead pasted = decodeSaveText("  " + line + "\r\n");
  ASSERT_TRUE(pasted.ok()) << pasted.error;
  EXPECT_EQ(pasted.record, r);
}

TEST(SaveText, EveryOneCharacterChangeIsRefused) {
  const std::string line = encodeSaveText(sampleRecord());
  const std::string replacements = "A0a_-.Zz9GIf ";
  for (size_t i = 0; i < line.size(); ++i)
    for (char c : replacements) {
      if (c == line[i]) continue;
      std::string changed = line;
      changed[i] = c;
      SaveTextRead r = decodeSaveText(changed);
      // A space at either end is trimmed: the line has lost a character then.
      EXPECT_FALSE(r.ok()) << "position " << i << " to '" << c << "': " << changed;
    }
  // Upper-case digits of the check are another spelling, not the written one.
  std::string upper = line;
  for (size_t i = upper.rfind('.') + 1; i < upper.size(); ++i)
    upper[i] = char(std::toupper(uint8_t(upper[i])));
  // A check of decimal digits alone has no upper-case form; the text would equal the line and be
  // accepted.
  if (upper != line) {
    EXPECT_EQ(decodeSaveText(upper).kind, SaveTextError::Damaged);
  }
}

TEST(SaveText, RefusesWithTheReasonAPlayerCanActOn) {
  const std::string line = encodeSaveText(sampleRecord());
  const std::string body = line.substr(0, line.rfind('.'));
  struct Case {
    const char* what;
    std::string text;
    SaveTextError kind;
  };
  // "Cut in the middle" keeps the last nine characters, the dot and the check, so only the packed
  // data is short. The two oversized cases differ: 20000 letters are too long as text, while
  // 100000 spaces pack into a short line with a matching check and are refused for what they
  // inflate to.
  const std::vector<Case> cases = {
      {"empty", "", SaveTextError::Empty},
      {"only white space", " \n\t", SaveTextError::Empty},
      {"a record's JSON", toJson(sampleRecord()), SaveTextError::Foreign},
      {"another game's code", "XY1.AAAA.00000000", SaveTextError::Foreign},
      {"no version", "GI.AAAA.00000000", SaveTextError::Foreign},
      {"version with a leading zero", "GI01.AAAA.00000000", SaveTextError::Foreign},
      {"far too long", "GI1." + std::string(20000, 'A') + ".00000000", SaveTextError::Foreign},
      {"cut before the check", body, SaveTextError::Damaged},
      {"cut inside the check", line.substr(0, line.size() - 1), SaveTextError::Damaged},
      {"cut in the middle", line.substr(0, 40) + line.substr(line.size() - 9),
       SaveTextError::Damaged},
      {"two lines joined", line + line, SaveTextError::Damaged},
      {"only the head", "GI1.", SaveTextError::Damaged},
      {"a later format", lineAround(toJson(sampleRecord()), 2), SaveTextError::Newer},
      {"checked but not JSON", lineAround("hello"), SaveTextError::NotARecord},
      {"checked but damaged values",
       lineAround("{\"userLv\":\"high\",\"gold\":5}"), SaveTextError::NotARecord},
      {"checked but inflating past any record", lineAround(std::string(100000, ' ')),
       SaveTextError::Damaged},
  };
  for (const Case& c : cases) {
    SaveTextRead r = decodeSaveText(c.text);
    EXPECT_EQ(int(r.kind), int(c.kind)) << c.what << ": " << r.error;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_FALSE(saveTextMessage(r.kind).empty()) << c.what;
  }
}

TEST(SaveText, ARecordWithoutSomeOfItsFieldsIsRefusedNamingThem) {
  // Taken, the fields it lacks would start afresh over the player's progress.
  const std::string whole = toJson(sampleRecord());
  // Cuts from the comma before "gold" up to the comma before "exp", which leaves valid JSON. This
  // relies on toJson() writing exp directly after gold: a field between them would vanish too, and
  // the count of 1 below would fail.
  const std::string noGold = whole.substr(0, whole.find(",\"gold\":")) +
                             whole.substr(whole.find(",\"exp\":"));
  const struct {
    const char* what;
    std::string json;
    const char* named;
  } cases[] = {
      {"an empty object", "{}", "lacks 38 of its 38 fields (Id, userName"},
      {"two fields", "{\"userLv\":4,\"gold\":99}", "lacks 36 of its 38 fields (Id,"},
      {"one field short", noGold, "lacks 1 of its 38 fields (gold)"},
  };
  for (const auto& c : cases) {
    SaveTextRead r = decodeSaveText(lineAround(c.json));
    EXPECT_EQ(int(r.kind), int(SaveTextError::NotARecord)) << c.what;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << c.what << ": " << r.error;
  }
  // The complete record passes through the same helper, so the refusals above come from the
  // lacking fields and not from how the line was built.
  EXPECT_TRUE(decodeSaveText(lineAround(whole)).ok());
}

}  // namespace
}  // namespace gi
