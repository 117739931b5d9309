#include "state/record_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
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
    if (f.kind != FieldKind::Float32) continue;
    EXPECT_EQ(std::bit_cast<uint32_t>(a.*(f.f32)), std::bit_cast<uint32_t>(b.*(f.f32)))
        << f.name << ": " << a.*(f.f32) << " vs " << b.*(f.f32);
  }
}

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
          for (std::size_t i = 0; i < kHelmetCount; ++i)
            (r.*(f.list))[i] = i % 3 == 0 ? I32::min() : i % 3 == 1 ? I32::max() : int32_t(i);
          break;
        case FieldKind::Text:
          break;
      }
    }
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
    uint32_t bits = rng();
    float v = std::bit_cast<float>(bits);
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
    const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
    const std::string key = "\"adTime\":" + std::string(expected, end);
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
  EXPECT_EQ(p.missingKeys.size(), kRecordFieldCount - 2);
  EXPECT_EQ(p.missingKeys.front(), "userName");
  EXPECT_EQ(p.missingKeys.back(), "Helmet");

  RecordParse empty = parseRecord(" { } ");
  ASSERT_TRUE(empty.ok()) << empty.error;
  EXPECT_EQ(empty.missingKeys.size(), kRecordFieldCount);
}

TEST(RecordJson, HelmetListIsBroughtToTwentySixEntries) {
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
  RecordParse p = parseRecord(
      "{\"version\":3,\"gold\":7,\"extra\":{\"a\":[1,2,{\"b\":null}],\"c\":\"d\"},"
      "\"flag\":true,\"none\":null,\"big\":1e300,\"huge\":123456789012345678901234567890,"
      "\"userLv\":4,\"list\":[[],[[]]]}");
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.record.gold, 7);
  EXPECT_EQ(p.record.userLv, 4);
}

std::string nested(int depth) {
  return "{\"x\":" + std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']') +
         "}";
}

TEST(RecordJson, DamagedTextIsAnErrorNeverACrash) {
  std::mt19937 rng(7);
  std::string garbage(1 << 20, '\0');
  for (char& c : garbage) c = char(rng());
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
      {"text after", good + "x"},
      {"two objects", good + good},
      {"NUL after", good + std::string(1, '\0') + "{}"},
      {"int as text", "{\"gold\":\"12\"}"},
      {"fraction for int", "{\"gold\":1.5}"},
      {"exponent for int", "{\"userLv\":1e2}"},
      {"int32 overflow", "{\"userLv\":2147483648}"},
      {"int64 overflow", "{\"gold\":9223372036854775808}"},
      {"int64 underflow", "{\"gold\":-9223372036854775809}"},
      {"float overflow", "{\"adTime\":1e39}"},
      {"null value", "{\"gold\":null}"},
      {"bool value", "{\"tutorial\":true}"},
      {"number for text", "{\"Id\":5}"},
      {"object for text", "{\"userName\":{}}"},
      {"number for list", "{\"Helmet\":5}"},
      {"text in list", "{\"Helmet\":[1,\"a\"]}"},
      {"list in list", "{\"Helmet\":[[1]]}"},
      {"list for number", "{\"gold\":[1]}"},
      {"bad escape", "{\"Id\":\"\\q\"}"},
      {"broken UTF-8", "{\"Id\":\"\xC3(\"}"},
      {"control in string", "{\"Id\":\"a\nb\"}"},
      {"deep ignored value", nested(100)},
      {"1 MB of '['", std::string(1 << 20, '[')},
      {"1 MB of '{\"a\":'",
       [] {
         std::string s;
         for (int i = 0; i < (1 << 18); ++i) s += "{\"a\":";
         return s;
       }()},
      {"1 MB of random bytes", garbage},
      {"1 MB of random bytes in an object", "{\"x\":\"" + garbage},
  };
  for (const Case& c : cases) {
    RecordParse p = parseRecord(c.text);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_FALSE(p.error.empty()) << c.what;
  }
  EXPECT_TRUE(parseRecord(nested(20)).ok()) << "modest nesting in an unknown key is fine";
}

TEST(RecordJson, EveryTruncationOfARecordIsAnError) {
  userInfo r;
  r.Id = "player";
  r.userName = "이름";
  r.gold = I64::max();
  r.Ads1Time = 299.98f;
  r.Helmet[5] = 1;
  const std::string json = toJson(r);
  for (std::size_t n = 0; n < json.size(); ++n) {
    RecordParse p = parseRecord(std::string_view(json).substr(0, n));
    EXPECT_FALSE(p.ok()) << "cut at " << n << ": " << json.substr(0, n);
  }
  EXPECT_TRUE(parseRecord(json).ok());
}

TEST(RecordJson, AppendKeepsTheBufferAndReplacesNothing) {
  userInfo r;
  r.gold = 5;
  std::string buf = "prefix";
  appendJson(r, buf);
  EXPECT_EQ(buf, "prefix" + toJson(r));
}

}  // namespace
}  // namespace gi
