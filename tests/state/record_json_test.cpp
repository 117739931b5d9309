/*
 * Checks the JSON form of a player record in both directions: toJson and appendJson write it,
 * parseRecord reads it back. Most tests build a userInfo, turn it into text, sometimes break that
 * text, and compare the parsed record with an expected one. Three outcomes are kept apart: ok()
 * fails only on text that is no object at all, damaged names values that had to be reset or
 * shortened, and missingKeys names fields the text never gave. The damage tests hand parseRecord a
 * fresh record as the source of reset values. Field-by-field checks walk recordFields(), so they
 * follow the field table.
 */
#include "state/record_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "state/record_fields.h"

namespace gi {
namespace {

using I32 = std::numeric_limits<int32_t>;
using I64 = std::numeric_limits<int64_t>;

// Equal by value, and every float equal bit for bit (-0 and 0 differ here).
void expectSameBits(const userInfo& a, const userInfo& b) {
  EXPECT_EQ(a, b);
  for (const RecordField& f : recordFields()) {
    // The member pointer f32 is read only for Float32 fields; the other kinds are already covered
    // by the comparison above.
    if (f.kind != FieldKind::Float32) continue;
    EXPECT_EQ(std::bit_cast<uint32_t>(a.*(f.f32)), std::bit_cast<uint32_t>(b.*(f.f32)))
        << f.name << ": " << a.*(f.f32) << " vs " << b.*(f.f32);
  }
}

// The checks are EXPECT and not ASSERT because ASSERT returns without a value, which a function
// returning a record cannot do. Damage is not checked here: ok() also holds for a damaged record,
// so a reset value shows up only in the caller's comparison.
userInfo roundTrip(const userInfo& r) {
  RecordParse p = parseRecord(toJson(r));
  EXPECT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.missingKeys.empty());
  return p.record;
}

TEST(RecordJson, NewRecordIsCompactInDeclarationOrder) {
  userInfo r;
  r.Id = "g07";
  r.userName = "김철수";
  r.Helmet[0] = 1;
  EXPECT_EQ(toJson(r),
            "{\"Id\":\"g07\",\"userName\":\"김철수\",\"stagetype\":0,\"userLv\":0,"
            "\"promotionLv\":0,\"monsterLv\":0,\"BossLv\":0,\"monsterLv2\":0,\"BossLv2\":0,"
            "\"tMonster\":0,\"gold\":0,\"exp\":0,\"goldiron\":0,\"promotionexp\":0,\"_inc\":0,"
            "\"_pro\":0,\"_per\":0,\"ticket\":0,\"bgm\":0,\"sft\":0,\"Ads1Time\":0,"
            "\"Ads2Time\":0,\"ticketTime\":0,\"GoldironTime\":0,\"adTime\":0,\"Boss1Time\":0,"
            "\"Boss2Time\":0,\"d1Time\":0,\"d2Time\":0,\"wearHelmet\":0,\"wearWeapon\":99,"
            "\"wearCape\":0,\"tutorial\":0,\"gold_per\":0,\"_pat1\":0,\"_pat2\":0,\"_pat3\":0,"
            "\"Helmet\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}");
}

TEST(RecordJson, ExtremeValuesRoundTripBitForBit) {
  // Values where a decimal form easily loses bits: denormals, both ends of the range, negative
  // zero, and the last float below 300. 16777217 is 2^24 + 1, which a float cannot hold, so it is
  // stored as 16777216.
  const float floats[] = {0.1f,
                          -0.016f,
                          299.98f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(),
                          1e-40f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          16777217.0f,
                          std::nextafter(300.0f, 0.0f)};
  // Two passes swap the extremes, so an integer field that holds its type's minimum in one pass
  // holds the maximum in the other. For the first integer field k is 0, which equals variant 0
  // (minimum) but not variant 1 (maximum).
  for (int variant = 0; variant < 2; ++variant) {
    userInfo r;
    int k = 0;
    for (const RecordField& f : recordFields()) {
      switch (f.kind) {
        case FieldKind::Int32:
          r.*(f.i32) = (k++ % 2 == variant) ? I32::min() : I32::max();
          break;
        case FieldKind::Int64:
          r.*(f.i64) = (k++ % 2 == variant) ? I64::min() : I64::max();
          break;
        case FieldKind::Float32:
          r.*(f.f32) = floats[std::size_t(k++) % std::size(floats)];
          break;
        case FieldKind::Int32List:
          // Entries run minimum, maximum, own index: the first six are min, max, 2, min, max, 5.
          // An entry that slipped by one place would therefore show.
          for (std::size_t i = 0; i < kHelmetCount; ++i)
            (r.*(f.list))[i] = i % 3 == 0 ? I32::min() : i % 3 == 1 ? I32::max() : int32_t(i);
          break;
        case FieldKind::Text:
          break;
      }
    }
    // Covers the characters JSON must escape (quote, backslash, control bytes), with and without a
    // short escape, next to a slash and 0x7F, which may stand as they are.
    r.Id = "a\"b\\c/\n\r\t\b\f\x01\x1f\x7f";
    r.userName = "전사 🗡️ \xE2\x80\xA8 é";
    SCOPED_TRACE(toJson(r));
    expectSameBits(roundTrip(r), r);
  }
}

TEST(RecordJson, EveryFloatShapeRoundTrips) {
  // A spread of bit patterns over the whole float range, denormals included.
  std::mt19937 rng(12345);
  userInfo r;
  for (int i = 0; i < 4000; ++i) {
    // One draw gives all 32 bits, so sign, exponent and fraction all vary. The fixed seed makes a
    // failing pattern come up again on the next run.
    uint32_t bits = rng();
    float v = std::bit_cast<float>(bits);
    // Infinities and NaNs are written as 0, so they cannot come back with the same bits; they have
    // a test of their own below.
    if (!std::isfinite(v)) continue;
    r.adTime = v;
    userInfo back = roundTrip(r);
    ASSERT_EQ(std::bit_cast<uint32_t>(back.adTime), bits) << v;
  }
}

TEST(RecordJson, WholeFloatsAreWrittenInTheirShortestForm) {
  // Whole numbers take a fast path; it must give the same digits as the shortest form.
  const float cases[] = {0.f,        -0.f,        1.f,      -7.f,     9999.f,    10000.f,
                         -10000.f,   12345.f,     100000.f, 123456.f, 1234560.f, 16777215.f,
                         16777216.f, -16777215.f, 5e9f,     -300.f,   299.f,     1e20f};
  for (float v : cases) {
    userInfo r;
    r.adTime = v;
    const std::string json = toJson(r);
    char expected[32];
    // Without a format argument to_chars picks the shortest text that reads back as the same
    // float, and the plain form on a tie: 10000 stays "10000", but 100000 becomes "1e+05". The
    // cases lie on both sides of that switch.
    const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
    const std::string key = "\"adTime\":" + std::string(expected, end);
    // The separator after the value is part of the search. Without it "1.0" would pass for an
    // expected "1", because the shorter text is a prefix of the longer.
    const bool found =
        json.find(key + ",") != std::string::npos || json.find(key + "}") != std::string::npos;
    EXPECT_TRUE(found) << v << " written in " << json;
  }
}

TEST(RecordJson, NonFiniteFloatsAreWrittenAsZero) {
  userInfo r;
  r.Ads1Time = std::numeric_limits<float>::quiet_NaN();
  r.Ads2Time = std::numeric_limits<float>::infinity();
  r.adTime = -std::numeric_limits<float>::infinity();
  std::string json = toJson(r);
  // JSON has no way to write NaN or infinity, and a bare NaN would damage the field on reading.
  // The two fields are neighbours in the text, so one search covers both.
  EXPECT_NE(json.find("\"Ads1Time\":0,\"Ads2Time\":0,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"adTime\":0,"), std::string::npos) << json;
  EXPECT_TRUE(parseRecord(json).ok());
}

TEST(RecordJson, BrokenUtf8IsWrittenAsReplacementCharacters) {
  userInfo r;
  r.userName =
      "ok\xC3(\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82";  // bad lead, surrogate, > U+10FFFF, cut
  RecordParse p = parseRecord(toJson(r));
  ASSERT_TRUE(p.ok()) << p.error;
  // Only valid output, the untouched start and at least one U+FFFD (EF BF BD) are required. How
  // many replacement characters stand for each broken sequence is left open.
  EXPECT_TRUE(validUtf8(p.record.userName));
  EXPECT_EQ(p.record.userName.substr(0, 2), "ok");
  EXPECT_NE(p.record.userName.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(RecordJson, MissingKeysGetNewRecordValues) {
  RecordParse p = parseRecord("{\"gold\":123,\"Id\":\"x\"}");
  ASSERT_TRUE(p.ok()) << p.error;
  userInfo expected;
  expected.gold = 123;
  expected.Id = "x";
  expected.Helmet[0] = 1;  // a record without its list gets the created one
  expectSameBits(p.record, expected);
  EXPECT_EQ(p.record.wearWeapon, 99);
  // Two keys are present, so all fields but two are reported. The report follows field order, not
  // text order: gold stands before Id in the input, yet the list starts at userName, the first
  // field absent, and ends at Helmet.
  EXPECT_EQ(p.missingKeys.size(), kRecordFieldCount - 2);
  EXPECT_EQ(p.missingKeys.front(), "userName");
  EXPECT_EQ(p.missingKeys.back(), "Helmet");

  RecordParse empty = parseRecord(" { } ");
  ASSERT_TRUE(empty.ok()) << empty.error;
  EXPECT_EQ(empty.missingKeys.size(), kRecordFieldCount);
}

TEST(RecordJson, HelmetListIsBroughtToTwentySixEntries) {
  // A list that is present but short is filled with 0, unlike an absent list, which gets the
  // created one: "[]" gives 0 in the first entry, where a missing key gives 1. Entries past the
  // twenty-sixth, here the 7s, are dropped.
  struct Case {
    const char* list;
    std::vector<int32_t> expectedStart;
  } cases[] = {
      {"[]", {0, 0, 0}},
      {"[1,1]", {1, 1, 0, 0}},
      {"[0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,7,7,7,7]",
       {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    RecordParse p = parseRecord(std::string("{\"Helmet\":") + c.list + "}");
    ASSERT_TRUE(p.ok()) << p.error;
    for (std::size_t i = 0; i < kHelmetCount; ++i)
      EXPECT_EQ(p.record.Helmet[i], i < c.expectedStart.size() ? c.expectedStart[i] : 0) << i;
  }
}

TEST(RecordJson, UnknownKeysAreIgnored) {
  // Range limits apply only to known fields, so 1e300 and a 30-digit integer pass under unknown
  // keys. userLv stands after the nested object and the other skipped values, which shows that
  // skipping ends exactly where each value does.
  RecordParse p = parseRecord(
      "{\"version\":3,\"gold\":7,\"extra\":{\"a\":[1,2,{\"b\":null}],\"c\":\"d\"},"
      "\"flag\":true,\"none\":null,\"big\":1e300,\"huge\":123456789012345678901234567890,"
      "\"userLv\":4,\"list\":[[],[[]]]}");
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.record.gold, 7);
  EXPECT_EQ(p.record.userLv, 4);
}

// A record well into the game; the damage cases below break one part of its text.
userInfo midGame() {
  userInfo r;
  r.Id = "g07-4412";
  r.userName = "황금전사";
  r.userLv = 37;
  r.monsterLv = 35;
  r.BossLv = 21;
  r.tMonster = 183442;
  // Larger than an int32 can hold, so a reader that narrowed it would be caught.
  r.gold = 12345678901;
  r.exp = 3303117;
  r.goldiron = 511;
  r._inc = 321;
  r.ticket = 3;
  r.Ads1Time = 123.45678f;
  r.tutorial = 1;
  r.wearWeapon = 12;
  r._pat1 = 12;
  for (int i = 0; i < 16; ++i) r.Helmet[std::size_t(i)] = 1;
  return r;
}

// The record's text with the value of `key` replaced by `value` (as JSON text).
std::string withValue(const std::string& json, const std::string& key, const std::string& value) {
  // The quotes and the colon belong to the search: a bare exp would be found inside promotionexp
  // first, and monsterLv would also match monsterLv2.
  const std::string k = "\"" + key + "\":";
  std::size_t at = json.find(k);
  EXPECT_NE(at, std::string::npos) << key;
  at += k.size();
  std::size_t end = at;
  int depth = 0;
  bool quoted = false;
  // Finds the end of the old value: the first comma or closing brace outside quotes and brackets.
  // The commas in the Helmet list sit at depth 1 and are passed over. Opening braces are not
  // counted, so the old value must be a number, a text or a list, not an object.
  for (; end < json.size(); ++end) {
    char c = json[end];
    if (quoted) {
      // Steps over the escaped character as well, so that \" does not end the text.
      if (c == '\\') ++end;
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '[') ++depth;
    else if (c == ']') --depth;
    else if ((c == ',' || c == '}') && depth == 0) break;
  }
  return json.substr(0, at) + value + json.substr(end);
}

// `json` with its first `from` replaced by `to`.
std::string replaced(std::string json, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so the pattern must carry enough of its surroundings to be
  // unique, as in 21,"monsterLv2".
  const std::size_t at = json.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return json.replace(at, from.size(), to);
}

// What a creation would give: the service's id and name, the bare look owned.
userInfo freshRecord() {
  // Id and userName differ from what a plain userInfo holds, so a reset that ignored the record
  // passed to parseRecord would be noticed.
  userInfo f;
  f.Id = "service-id";
  f.userName = "서비스 이름";
  f.Helmet[0] = 1;
  return f;
}

TEST(RecordJson, DamagedValuesTakeNewRecordValuesAndEverythingElseIsKept) {
  const userInfo good = midGame();
  const userInfo fresh = freshRecord();
  const std::string json = toJson(good);
  std::string hugeName(50 << 20, 'a');
  std::string helmets30 = "[";
  for (int i = 0; i < 30; ++i) helmets30 += i ? ",1" : "1";
  helmets30 += "]";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> damaged;     // fields reported, in order ("" = the text itself)
    std::function<void(userInfo&)> edit;  // from the good record to the expected one
  };
  // Each case breaks the text of the same good record. A name in the damage list means that value
  // was reset or shortened; "" means the structure around the values was hurt, and alone it goes
  // with an edit that changes nothing. In the list cut, dropping 30 bytes leaves the digits of
  // entries 0 to 11; the last has no separator after it, so 11 entries are kept and the rest
  // become 0.
  const Case cases[] = {
      {"int as text", withValue(json, "ticket", "\"3\""), {"ticket"}, [](userInfo& r) { r.ticket = 0; }},
      {"12.0 for an int", withValue(json, "userLv", "12.0"), {"userLv"}, [](userInfo& r) { r.userLv = 0; }},
      {"exponent for an int", withValue(json, "_inc", "3e2"), {"_inc"}, [](userInfo& r) { r._inc = 0; }},
      {"null", withValue(json, "gold", "null"), {"gold"}, [](userInfo& r) { r.gold = 0; }},
      {"null where new records hold 99", withValue(json, "wearWeapon", "null"), {"wearWeapon"},
       [](userInfo& r) { r.wearWeapon = 99; }},
      {"bool", withValue(json, "tutorial", "true"), {"tutorial"}, [](userInfo& r) { r.tutorial = 0; }},
      {"float past float32", withValue(json, "Ads1Time", "1e39"), {"Ads1Time"},
       [](userInfo& r) { r.Ads1Time = 0; }},
      {"int32 past its type", withValue(json, "userLv", "2147483648"), {"userLv"},
       [](userInfo& r) { r.userLv = 0; }},
      {"int64 past its type", withValue(json, "gold", "9223372036854775808"), {"gold"},
       [](userInfo& r) { r.gold = 0; }},
      {"int64 below its type", withValue(json, "exp", "-9223372036854775809"), {"exp"},
       [](userInfo& r) { r.exp = 0; }},
      {"list for a number", withValue(json, "goldiron", "[5]"), {"goldiron"},
       [](userInfo& r) { r.goldiron = 0; }},
      {"object for text", withValue(json, "userName", "{\"a\":[1,{}]}"), {"userName"},
       [&](userInfo& r) { r.userName = fresh.userName; }},
      {"number for text", withValue(json, "Id", "5"), {"Id"}, [&](userInfo& r) { r.Id = fresh.Id; }},
      {"broken UTF-8", withValue(json, "Id", "\"\xC3(\""), {"Id"}, [&](userInfo& r) { r.Id = fresh.Id; }},
      {"50 MB name", withValue(json, "userName", "\"" + hugeName + "\""), {"userName"},
       [](userInfo& r) { r.userName = std::string(kMaxRecordText, 'a'); }},
      {"number for the list", withValue(json, "Helmet", "5"), {"Helmet"},
       [&](userInfo& r) { r.Helmet = fresh.Helmet; }},
      {"text in the list", withValue(json, "Helmet", "[1,\"x\",1]"), {"Helmet[1]", "Helmet"},
       [](userInfo& r) {
         // The bad entry alone falls back to its new-record value, here 0, while its neighbours
         // keep theirs. The entry is reported first, then the list as a whole.
         r.Helmet = {};
         r.Helmet[0] = r.Helmet[2] = 1;
       }},
      {"bad first entry and a nested one", withValue(json, "Helmet", "[null,[1],1]"),
       {"Helmet[0]", "Helmet[1]", "Helmet"},
       [&](userInfo& r) {
         // The first entry resets to 1, not 0, because a new record owns it; the nested list in
         // the second place resets to 0.
         r.Helmet = {};
         r.Helmet[0] = fresh.Helmet[0];
         r.Helmet[2] = 1;
       }},
      {"two damaged fields", withValue(withValue(json, "BossLv", "\"21\""), "_pat1", "-1.5"),
       {"BossLv", "_pat1"},
       [](userInfo& r) {
         r.BossLv = 0;
         r._pat1 = 0;
       }},
      {"cut in a number", json.substr(0, json.find("\"gold\":") + 10), {"gold", ""},
       [&](userInfo& r) {
         // The cut leaves "123" of 12345678901, a valid number but the wrong one, so gold is reset
         // rather than kept. Only fields written before gold survive; those not copied here are 0
         // in both records.
         userInfo kept = fresh;
         kept.Id = r.Id, kept.userName = r.userName, kept.userLv = r.userLv;
         kept.monsterLv = r.monsterLv, kept.BossLv = r.BossLv, kept.tMonster = r.tMonster;
         r = kept;
       }},
      {"cut in the list", json.substr(0, json.size() - 30), {"Helmet", ""},
       [](userInfo& r) { std::fill(r.Helmet.begin() + 11, r.Helmet.end(), 0); }},
      {"control byte in a text", withValue(json, "userName", "\"a\nb\""), {"userName"},
       [&](userInfo& r) { r.userName = fresh.userName; }},
      {"a NaN", withValue(json, "userLv", "NaN"), {"userLv"}, [](userInfo& r) { r.userLv = 0; }},
      {"a separator lost after a number", replaced(json, ",\"exp\":", "\"exp\":"), {"gold"},
       [](userInfo& r) { r.gold = 0; }},  // its last digit may be what was lost
      {"a separator for a quote", replaced(json, ",\"exp\":", "\"\"exp\":"), {""}, [](userInfo&) {}},
      {"a text's closing quote lost", withValue(json, "Id", "\"g07-4412"), {"Id"},
       [&](userInfo& r) { r.Id = fresh.Id; }},
      {"text after the record", json + "x", {""}, [](userInfo&) {}},
      {"two records", json + toJson(userInfo{}), {""}, [](userInfo&) {}},
      {"a NUL byte after the record", json + std::string(1, '\0') + "{}", {""}, [](userInfo&) {}},
      {"deep value of an unknown key", "{\"x\":" + std::string(100, '[') + std::string(100, ']') +
                                            "," + json.substr(1),
       {""}, [](userInfo&) {}},
      {"an end inside the record", replaced(json, "21,\"monsterLv2\"", "21}\"monsterLv2\""), {""},
       [](userInfo&) {}},
      {"a key twice, the first in its place", withValue(json, "_pat2", "0,\"_pat1\":5"),
       {"_pat1"}, [](userInfo&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordParse p = parseRecord(c.text, fresh);
    ASSERT_TRUE(p.ok()) << p.error;
    // Names are compared as an ordered list, so an extra, missing or misplaced report fails as
    // well as a wrong one.
    std::vector<std::string> names;
    for (const FieldDamage& d : p.damaged) names.push_back(d.field);
    EXPECT_EQ(names, c.damaged) << describeDamage(p.damaged);
    userInfo expected = good;
    c.edit(expected);
    expectSameBits(p.record, expected);
    // The description must stay short even for the 50 MB name, so it cannot simply repeat the
    // damaged input.
    EXPECT_LT(describeDamage(p.damaged).size(), 700u);
  }
}

// Lets a test look at one field alone: copied into two otherwise equal fresh records, it is the
// only thing that can make them differ. Each kind has its own member pointer, so a new FieldKind
// needs a case here.
void copyField(userInfo& to, const userInfo& from, const RecordField& f) {
  switch (f.kind) {
    case FieldKind::Text: to.*(f.text) = from.*(f.text); break;
    case FieldKind::Int32: to.*(f.i32) = from.*(f.i32); break;
    case FieldKind::Int64: to.*(f.i64) = from.*(f.i64); break;
    case FieldKind::Float32: to.*(f.f32) = from.*(f.f32); break;
    case FieldKind::Int32List: to.*(f.list) = from.*(f.list); break;
  }
}

TEST(RecordJson, EveryCutOfARecordKeepsTheValuesReadWholeAndNoPartOfOne) {
  userInfo r = midGame();
  // With 19 digits, each shorter run of them is itself a valid int64, so a number accepted from a
  // cut text would show as a wrong value.
  r.gold = I64::max();
  r.Ads1Time = 299.98f;
  const userInfo fresh = freshRecord();
  const std::string json = toJson(r);
  // Starts at 1 because empty text is an error, not a damaged record, and stops before the full
  // length. Each text in between lacks its closing brace, so some damage must be reported.
  for (std::size_t n = 1; n < json.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n) + ": " + json.substr(0, n));
    RecordParse p = parseRecord(std::string_view(json).substr(0, n), fresh);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.damaged.empty());
    for (const RecordField& f : recordFields()) {
      if (f.kind == FieldKind::Int32List) {
        // Entries are kept one by one: each is the stored one, or 0 past the cut.
        for (std::size_t i = 0; i < kHelmetCount; ++i) {
          const int32_t v = p.record.Helmet[i];
          EXPECT_TRUE(v == r.Helmet[i] || v == 0 || v == fresh.Helmet[i]) << i;
        }
        continue;
      }
      // A text is kept once its closing quote is read, a number once the separator after
      // it is; any other value takes its new-record value, never a part of the stored one.
      const std::size_t key = json.find("\"" + std::string(f.name) + "\":");
      // The 3 stands for the two quotes and the colon. Searching for a plain comma or brace is
      // enough because the texts in this record contain neither and the list was handled above.
      const std::size_t separator = json.find_first_of(",}", key + f.name.size() + 3);
      // A cut at n keeps bytes 0 to n - 1. For Id the key starts at 1, the value at 6 and the
      // comma is at 16, so a cut at 16 already holds the closing quote. A number needs one byte
      // more, since another digit could still follow.
      const std::size_t whole = f.kind == FieldKind::Text ? separator : separator + 1;
      userInfo got = fresh, expected = fresh;
      copyField(got, p.record, f);
      if (n >= whole) copyField(expected, r, f);
      EXPECT_EQ(got, expected) << f.name;
    }
  }
}

// A record with no field at its new-record value, so that any reset shows.
userInfo everyFieldSet() {
  userInfo r = midGame();
  r.stagetype = 1;
  r.promotionLv = 4;
  r.monsterLv2 = 9;
  r.BossLv2 = 3;
  r.promotionexp = 77;
  r._pro = 12;
  r._per = 13;
  r.bgm = 1;
  r.sft = 1;
  r.Ads2Time = 4.5f;
  r.ticketTime = 5.25f;
  r.GoldironTime = 6.5f;
  r.adTime = 7.75f;
  r.Boss1Time = 8.5f;
  r.Boss2Time = 9.5f;
  r.d1Time = 10.5f;
  r.d2Time = 11.5f;
  r.wearHelmet = 5;
  r.wearCape = 2;
  r.gold_per = 12.5f;
  r._pat2 = 7;
  r._pat3 = 8;
  // The list starts 1,0,1,1,0,1 where a new one starts 1,0,0, so it differs as a whole even though
  // its first entry is the same.
  for (std::size_t i = 0; i < kHelmetCount; ++i) r.Helmet[i] = i % 3 == 1 ? 0 : 1;
  return r;
}

// What one damaged byte costs, over every byte of a record and bytes of every kind: at
// most the value it lies in, and every value that changed is one the reader names.
TEST(RecordJson, OneDamagedByteCostsAtMostTheValueItLiesIn) {
  const userInfo good = everyFieldSet();
  const userInfo fresh = freshRecord();
  const std::string json = toJson(good);
  // Guards the measurement below: a field equal to its new-record value could be reset without
  // being counted.
  for (const RecordField& f : recordFields()) {
    userInfo a = fresh, b = fresh;
    copyField(a, good, f);
    ASSERT_FALSE(a == b) << f.name << " must differ from its new-record value";
  }
  // Structural characters, digits, parts of numbers, a space, control bytes and bytes that cannot
  // stand alone in UTF-8, so a hit can hurt syntax, value or encoding.
  const char bytes[] = {'x', '0', '7', '"', ',', ':', '{', '}', '[', ']', ' ', '\\', '\0',
                        '\n', '-', '.', 'e', '\x80', '\xff'};
  std::size_t cases = 0, costly = 0, silent = 0, more = 0, most = 0;
  for (std::size_t at = 0; at < json.size(); ++at) {
    for (char b : bytes) {
      if (json[at] == b) continue;
      std::string text = json;
      text[at] = b;
      ++cases;
      RecordParse p = parseRecord(text, fresh);
      EXPECT_TRUE(p.ok()) << "byte " << at << ": " << p.error;
      // The failure is already recorded above; using the fresh record makes the counts show a
      // total loss.
      if (!p.ok()) p.record = fresh;  // the game starts anew on text that is no record
      std::vector<std::string> changed;
      for (const RecordField& f : recordFields()) {
        userInfo got = fresh, want = fresh;
        copyField(got, p.record, f);
        copyField(want, good, f);
        if (!(got == want)) changed.emplace_back(f.name);
      }
      const bool told = !p.damaged.empty() || !p.missingKeys.empty();
      costly += !changed.empty();
      more += changed.size() > 1;
      most = std::max(most, changed.size());
      silent += !told;
      // The Helmet list counts as one value here, however many of its entries changed.
      EXPECT_LE(changed.size(), 1u) << "byte " << at << " as '" << b << "': " << text << "\n"
                                    << describeDamage(p.damaged);
      // For example, userLv 37 with its 3 turned into a 7 reads as a perfectly valid 77.
      if (!told) continue;  // a digit for a digit reads as another value: nothing to see
      for (const std::string& name : changed) {
        // A hit inside a key turns it into an unknown key, so the field is reported as missing
        // rather than damaged; both count as named.
        const bool named =
            std::find(p.missingKeys.begin(), p.missingKeys.end(), name) != p.missingKeys.end() ||
            std::any_of(p.damaged.begin(), p.damaged.end(), [&](const FieldDamage& d) {
              // List entries are reported as Helmet[3] and the like. The bracket in the prefix
              // keeps a field from matching a longer name, such as monsterLv against monsterLv2.
              return d.field == name || d.field.rfind(name + "[", 0) == 0;
            });
        EXPECT_TRUE(named) << name << " changed unnamed, byte " << at << " as '" << b
                           << "': " << describeDamage(p.damaged);
      }
    }
  }
  // Printed for information only; the silent count is not held to any limit.
  std::cout << "one damaged byte, " << cases << " cases over " << json.size()
            << " positions: a value lost or changed in " << costly << ", more than one in "
            << more << " (at most " << most << "), unnoticed in " << silent << "\n";
}

TEST(RecordJson, TextThatIsNotAnObjectIsAnErrorNeverACrash) {
  std::mt19937 rng(7);
  std::string garbage(1 << 20, '\0');
  for (char& c : garbage) c = char(rng());
  // Keeps the random text from starting with a brace or a space, which might let it pass as an
  // object.
  garbage[0] = 'x';
  const std::string good = toJson(userInfo{});
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"spaces", "  \n"},
      {"array", "[]"},
      {"array of a record", "[" + good + "]"},
      {"number", "42"},
      {"string", "\"json\""},
      {"null", "null"},
      {"text before", "x" + good},
      {"1 MB of '['", std::string(1 << 20, '[')},
      {"1 MB of random bytes", garbage},
  };
  for (const Case& c : cases) {
    RecordParse p = parseRecord(c.text);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_FALSE(p.error.empty()) << c.what;
  }
  // Inside an object, damage of any size costs what it covers and no more.
  for (const std::string& text :
       {std::string(1 << 20, '{'), "{\"x\":\"" + garbage, [] {
          // Opens 262,144 nested objects and closes none, so a reader that went one call deeper
          // per level could run out of stack.
          std::string s;
          for (int i = 0; i < (1 << 18); ++i) s += "{\"a\":";
          return s;
        }()}) {
    RecordParse p = parseRecord(text);
    ASSERT_TRUE(p.ok()) << p.error;
    // With nothing usable in the text, the result must equal that of an empty object: new-record
    // values throughout.
    EXPECT_EQ(p.record, parseRecord("{}").record);
    EXPECT_FALSE(p.damaged.empty());
  }
  // Twenty levels are accepted, while the hundred levels in the damage cases are reported. sound()
  // holds although no record field is present, so missing keys do not count as damage.
  EXPECT_TRUE(parseRecord("{\"x\":" + std::string(20, '[') + std::string(20, ']') + "}").sound())
      << "modest nesting in an unknown key is fine";
}

TEST(RecordJson, ASoundRecordReportsNoDamage) {
  // The fresh record differs from midGame in many fields, so a value wrongly taken from it would
  // fail the comparison.
  RecordParse p = parseRecord(toJson(midGame()), freshRecord());
  EXPECT_TRUE(p.sound()) << describeDamage(p.damaged);
  expectSameBits(p.record, midGame());
}

TEST(RecordJson, AppendKeepsTheBufferAndReplacesNothing) {
  userInfo r;
  r.gold = 5;
  std::string buf = "prefix";
  // Text already in the buffer must stay in front, so a caller can build a larger message around
  // the record.
  appendJson(r, buf);
  EXPECT_EQ(buf, "prefix" + toJson(r));
}

}  // namespace
}  // namespace gi
