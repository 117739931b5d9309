#include "state/record_nrbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <cmath>
#include <limits>

#include "state/nrbf_bytes.h"
#include "state/nrbf_reader.h"
#include "state/record_json.h"
#include "state/record_fields.h"

namespace gi {
namespace {

using test::Bytes;
using namespace test;  // member and primitive kinds

userInfo knownRecord() {
  userInfo r;
  r.Id = "local-00c0ffee12345678";
  // Long enough that its length takes two bytes of the prefix.
  r.userName = "황금철갑 기사단의 전설적인 용사 홍길동 님께서 오늘도 골드를 모읍니다";
  r.stagetype = 1;
  r.userLv = 49;
  r.promotionLv = 7;
  r.monsterLv = 123;
  r.BossLv = 30;
  r.monsterLv2 = 45;
  r.BossLv2 = 9;
  r.tMonster = 9876543210;
  r.gold = std::numeric_limits<int64_t>::max();
  r.exp = -1;
  r.goldiron = 31;
  r.promotionexp = 4000000000;
  r._inc = 150;
  r._pro = 151;
  r._per = 152;
  r.ticket = 3;
  r.bgm = 1;
  r.sft = 0;
  r.Ads1Time = 299.98f;
  r.Ads2Time = -0.016f;
  r.ticketTime = 0.1f;
  r.GoldironTime = 1e-40f;
  r.adTime = 60;
  r.Boss1Time = -0.0f;
  r.Boss2Time = 12.5f;
  r.d1Time = 59.999f;
  r.d2Time = 3.4e38f;
  r.wearHelmet = 17;
  r.wearWeapon = 99;
  r.wearCape = 4;
  r.tutorial = 1;
  r.gold_per = 37.5f;
  r._pat1 = 11;
  r._pat2 = 12;
  r._pat3 = 13;
  for (int i = 0; i < 26; ++i) r.Helmet[std::size_t(i)] = i % 3 == 0 ? 1 : 0;
  r.Helmet[25] = std::numeric_limits<int32_t>::min();
  return r;
}

// The stream of a record, spelled out from the record's field list and the format's
// layouts: header, library, class with members and types, values, the helmet array.
std::vector<uint8_t> handMade(const userInfo& r) {
  struct Member {
    const char* name;
    uint8_t type;
    uint8_t primitive;
  };
  const Member members[] = {
      {"Id", kString, 0},           {"userName", kString, 0},      {"stagetype", kPrimitive, kInt32},
      {"userLv", kPrimitive, kInt32}, {"promotionLv", kPrimitive, kInt32}, {"monsterLv", kPrimitive, kInt32},
      {"BossLv", kPrimitive, kInt32}, {"monsterLv2", kPrimitive, kInt32},  {"BossLv2", kPrimitive, kInt32},
      {"tMonster", kPrimitive, kInt64}, {"gold", kPrimitive, kInt64},    {"exp", kPrimitive, kInt64},
      {"goldiron", kPrimitive, kInt64}, {"promotionexp", kPrimitive, kInt64}, {"_inc", kPrimitive, kInt64},
      {"_pro", kPrimitive, kInt64},   {"_per", kPrimitive, kInt64},      {"ticket", kPrimitive, kInt32},
      {"bgm", kPrimitive, kInt32},    {"sft", kPrimitive, kInt32},       {"Ads1Time", kPrimitive, kSingle},
      {"Ads2Time", kPrimitive, kSingle}, {"ticketTime", kPrimitive, kSingle}, {"GoldironTime", kPrimitive, kSingle},
      {"adTime", kPrimitive, kSingle}, {"Boss1Time", kPrimitive, kSingle}, {"Boss2Time", kPrimitive, kSingle},
      {"d1Time", kPrimitive, kSingle}, {"d2Time", kPrimitive, kSingle},  {"wearHelmet", kPrimitive, kInt32},
      {"wearWeapon", kPrimitive, kInt32}, {"wearCape", kPrimitive, kInt32}, {"tutorial", kPrimitive, kInt32},
      {"gold_per", kPrimitive, kSingle}, {"_pat1", kPrimitive, kInt32},  {"_pat2", kPrimitive, kInt32},
      {"_pat3", kPrimitive, kInt32},  {"Helmet", kPrimitiveArray, kInt32},
  };
  Bytes b;
  b.header(1).library(2, "goldiron, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  b.u8(5).i32(1).str("userInfo").i32(38);
  for (const Member& m : members) b.str(m.name);
  for (const Member& m : members) b.u8(m.type);
  for (const Member& m : members)
    if (m.type == kPrimitive || m.type == kPrimitiveArray) b.u8(m.primitive);
  b.i32(2);  // library
  b.string(3, r.Id).string(4, r.userName);
  for (int32_t v : {r.stagetype, r.userLv, r.promotionLv, r.monsterLv, r.BossLv, r.monsterLv2, r.BossLv2})
    b.i32(v);
  for (int64_t v : {r.tMonster, r.gold, r.exp, r.goldiron, r.promotionexp, r._inc, r._pro, r._per})
    b.i64(v);
  b.i32(r.ticket).i32(r.bgm).i32(r.sft);
  for (float v : {r.Ads1Time, r.Ads2Time, r.ticketTime, r.GoldironTime, r.adTime, r.Boss1Time,
                  r.Boss2Time, r.d1Time, r.d2Time})
    b.f32(v);
  b.i32(r.wearHelmet).i32(r.wearWeapon).i32(r.wearCape).i32(r.tutorial).f32(r.gold_per);
  b.i32(r._pat1).i32(r._pat2).i32(r._pat3).ref(5);
  b.u8(15).i32(5).i32(26).u8(kInt32);
  for (int32_t v : r.Helmet) b.i32(v);
  b.end();
  return b.data;
}

void expectSameBits(const userInfo& a, const userInfo& b) {
  EXPECT_EQ(a, b);
  for (const RecordField& f : recordFields()) {
    if (f.kind != FieldKind::Float32) continue;
    EXPECT_EQ(std::bit_cast<uint32_t>(a.*(f.f32)), std::bit_cast<uint32_t>(b.*(f.f32))) << f.name;
  }
}

TEST(RecordNrbf, WritesTheStreamTheFormatDescribes) {
  const userInfo r = knownRecord();
  EXPECT_EQ(toNrbf(r), handMade(r));
  userInfo fresh;
  fresh.Helmet[0] = 1;
  EXPECT_EQ(toNrbf(fresh), handMade(fresh));
}

TEST(RecordNrbf, ReadsBackEveryFieldBitForBit) {
  for (const userInfo& r : {knownRecord(), userInfo{}}) {
    const auto bytes = toNrbf(r);
    NrbfRecordParse p = parseNrbfRecord(bytes);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.missingMembers.empty());
    expectSameBits(p.record, r);
  }
}

// A text the record can hold is read whole; one byte more and the copy is refused, not cut.
TEST(RecordNrbf, RefusesTextsPastTheRecordBound) {
  userInfo r;
  r.userName = std::string(kMaxRecordText - 3, 'a') + "한";
  NrbfRecordParse p = parseNrbfRecord(toNrbf(r));
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.record.userName, r.userName);
  r.userName += "a";
  p = parseNrbfRecord(toNrbf(r));
  EXPECT_FALSE(p.ok());
  EXPECT_NE(p.error.find("userName"), std::string::npos) << p.error;
}

TEST(RecordNrbf, WritesBrokenTextAsReplacementCharacters) {
  userInfo r;
  r.userName = "ab\xC3";  // cut inside a sequence
  NrbfRecordParse p = parseNrbfRecord(toNrbf(r));
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.record.userName, "ab\xEF\xBF\xBD");
}

// ---------------------------------------------------------------- other writers' streams

// A stream another writer could have made: members in another order, extra members of
// every sort, strings by reference and shared, primitives in members typed Object,
// a second object of the same class through ClassWithId.
TEST(RecordNrbf, ReadsAnyWellFormedStreamByMemberName) {
  Bytes b;
  b.header(1).library(3, "Other.Game, Version=2.0.0.0");
  b.u8(5).classInfo(1, "userInfo",
                    {"gold", "extra", "userName", "Id", "userLv", "note", "Helmet", "friend",
                     "gold_per", "tMonster", "list", "stagetype"});
  b.u8(kPrimitive).u8(kObject).u8(kString).u8(kString).u8(kObject).u8(kString).u8(kObject)
      .u8(kClass).u8(kPrimitive).u8(kObject).u8(kObjectArray).u8(kPrimitive);
  b.u8(kInt64).str("Pal").i32(3).u8(kSingle).u8(kInt16);
  b.i32(3);
  b.i64(123456789012);        // gold
  b.string(2, "shared");      // extra: a string the others refer to
  b.ref(2);                   // userName: that same string
  b.ref(9);                   // Id: a string that comes later
  b.typedI32(42);             // userLv in an Object member
  b.null();                   // note
  b.ref(10);                  // Helmet
  b.u8(5).classInfo(4, "Pal", {"userLv", "name"})  // friend, written in place
      .u8(kPrimitive).u8(kString).u8(kInt32).i32(3).i32(777).string(5, "pal");
  b.f32(2.5f);                // gold_per
  b.typedI64(-5);             // tMonster
  b.ref(11);                  // list
  b.le(1, 2);                 // stagetype as an Int16
  b.u8(16).i32(11).i32(5).string(12, "x").nulls(2).u8(1).i32(13).i32(4).i32(777).string(14, "y").null();
  b.string(9, "player-9");
  b.u8(15).i32(10).i32(3).u8(kInt32).i32(1).i32(0).i32(1);
  b.end();

  NrbfRecordParse p = parseNrbfRecord(b.data);
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.record.gold, 123456789012);
  EXPECT_EQ(p.record.userName, "shared");
  EXPECT_EQ(p.record.Id, "player-9");
  EXPECT_EQ(p.record.userLv, 42);
  EXPECT_EQ(p.record.gold_per, 2.5f);
  EXPECT_EQ(p.record.tMonster, -5);
  EXPECT_EQ(p.record.stagetype, 1);
  // A short list is padded with 0.
  std::array<int32_t, 26> helmet{};
  helmet[0] = helmet[2] = 1;
  EXPECT_EQ(p.record.Helmet, helmet);
  // Members the stream does not have keep the new record's values.
  EXPECT_EQ(p.record.wearWeapon, 99);
  EXPECT_EQ(p.missingMembers.size(), 38u - 8u);
}

TEST(RecordNrbf, ReadsARootThatReusesEarlierClassMetadata) {
  // The first userInfo is only an item of an array; the root is a second object of that
  // class, written as ClassWithId, with a typed-less class record in between.
  Bytes b;
  b.header(7).library(2, "lib");
  b.u8(16).i32(1).i32(1);  // an array of one object
  b.u8(5).classInfo(3, "userInfo", {"userLv", "Id"}).u8(kPrimitive).u8(kString).u8(kInt32).i32(2);
  b.i32(5).string(4, "decoy");
  b.u8(3).classInfo(8, "Unrelated", {"a"}).i32(2).typedI32(1);  // ClassWithMembers: values are records
  b.u8(1).i32(7).i32(3);  // ClassWithId: object 7 with object 3's metadata
  b.i32(12).ref(4);
  b.end();
  NrbfRecordParse p = parseNrbfRecord(b.data);
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.record.userLv, 12);
  EXPECT_EQ(p.record.Id, "decoy");
}

TEST(RecordNrbf, ReadsUntypedAndSystemClassRecordsAndMultidimensionalLists) {
  {
    Bytes b;  // SystemClassWithMembers: every value is a record of its own
    b.header(1).u8(2).classInfo(1, "userInfo", {"userLv", "Id", "Helmet"});
    b.typedI32(3).string(2, "sys").ref(3);
    // BinaryArray, one dimension with a lower bound, of bytes.
    b.u8(7).i32(3).u8(3).i32(1).i32(2).i32(0).u8(kPrimitive).u8(kByte).u8(1).u8(1);
    b.end();
    NrbfRecordParse p = parseNrbfRecord(b.data);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.record.userLv, 3);
    EXPECT_EQ(p.record.Id, "sys");
    EXPECT_EQ(p.record.Helmet[1], 1);
    EXPECT_EQ(p.record.Helmet[2], 0);
  }
  {
    Bytes b;  // a list of 30 entries: the first 26 are kept
    b.header(1).u8(4).classInfo(1, "userInfo", {"Helmet"}).u8(kPrimitiveArray).u8(kInt32).ref(2);
    b.u8(15).i32(2).i32(30).u8(kInt32);
    for (int i = 0; i < 30; ++i) b.i32(i);
    b.end();
    NrbfRecordParse p = parseNrbfRecord(b.data);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.record.Helmet[25], 25);
  }
}

// A stream of two members, `member` holding `value` (a record: the member is typed
// Object) and ticket 8.
std::vector<uint8_t> withMember(const char* member, const Bytes& value) {
  Bytes b;
  b.header(1).library(2, "lib");
  b.u8(5).classInfo(1, "userInfo", {member, "ticket"}).u8(kObject).u8(kPrimitive).u8(kInt32).i32(2);
  b.append(value).i32(8).end();
  return b.data;
}

// A member named like a field whose value the field cannot hold refuses the whole
// stream, naming the member: nothing of it is loaded, no field is reset.
TEST(RecordNrbf, AMemberOfTheWrongKindRefusesTheStream) {
  struct Case {
    const char* member;
    Bytes value;
  };
  std::vector<Case> cases;
  cases.push_back({"gold", Bytes().string(9, "555")});
  cases.push_back({"gold", Bytes().u8(8).u8(kUInt64).le(~uint64_t(0), 8)});
  cases.push_back({"gold", Bytes().u8(8).u8(1).u8(1)});  // a boolean
  cases.push_back({"gold", Bytes().u8(8).u8(kDouble).f64(555)});
  cases.push_back({"gold", Bytes().null()});
  cases.push_back({"gold", Bytes().int32Array(9, {555})});
  cases.push_back({"userLv", Bytes().typedI64(int64_t(1) << 40)});
  cases.push_back({"userLv", Bytes().string(9, "12")});
  cases.push_back({"userLv", Bytes().u8(8).u8(3).u8('7')});   // a character
  cases.push_back({"userLv", Bytes().u8(8).u8(5).str("7")});  // a decimal
  cases.push_back({"Id", Bytes().typedI32(5)});
  cases.push_back({"Id", Bytes().int32Array(9, {1})});
  cases.push_back({"Id", Bytes().string(9, std::string(kMaxRecordText + 1, 'x'))});
  cases.push_back({"adTime", Bytes().u8(8).u8(kDouble).f64(0.1)});
  cases.push_back({"adTime", Bytes().typedF32(std::numeric_limits<float>::infinity())});
  cases.push_back({"adTime", Bytes().typedF32(std::numeric_limits<float>::quiet_NaN())});
  cases.push_back({"adTime", Bytes().typedI32(3)});
  cases.push_back({"adTime", Bytes().u8(8).u8(13).i64(0)});  // a date
  cases.push_back({"Helmet", Bytes().string(9, "1,0,0")});
  cases.push_back({"Helmet", Bytes().null()});
  cases.push_back({"Helmet", Bytes().typedI32(1)});
  cases.push_back({"Helmet", Bytes().u8(15).i32(9).i32(2).u8(kInt64).i64(1).i64(int64_t(1) << 40)});
  cases.push_back({"Helmet", Bytes().u8(15).i32(9).i32(1).u8(kSingle).f32(1)});
  cases.push_back({"Helmet", Bytes().u8(16).i32(9).i32(1).typedI32(1)});  // a list of objects
  cases.push_back({"wearCape", Bytes().u8(5).classInfo(9, "X", {}).i32(2)});
  for (const Case& c : cases) {
    userInfo fresh;
    fresh.Helmet[0] = 1;
    NrbfRecordParse p = parseNrbfRecord(withMember(c.member, c.value), fresh);
    EXPECT_FALSE(p.ok()) << c.member << " read as " << toJson(p.record);
    EXPECT_NE(p.error.find(std::string("the member ") + c.member + " "), std::string::npos)
        << c.member << ": " << p.error;
  }
}

// What the same members may hold: any integer width or a double that is exactly the
// field's value, a text never set, a list of integers of any width, short or long.
TEST(RecordNrbf, AMemberHoldingExactlyTheFieldsValueIsRead) {
  struct Case {
    const char* member;
    Bytes value;
    std::function<void(userInfo&)> expect;  // the fresh record changed as the value reads
  };
  std::vector<Case> cases;
  cases.push_back({"gold", Bytes().typedI32(-555), [](userInfo& r) { r.gold = -555; }});
  cases.push_back({"gold", Bytes().u8(8).u8(kUInt64).le(uint64_t(1) << 62, 8),
                   [](userInfo& r) { r.gold = int64_t(1) << 62; }});
  cases.push_back({"userLv", Bytes().typedI64(-(int64_t(1) << 31)),
                   [](userInfo& r) { r.userLv = std::numeric_limits<int32_t>::min(); }});
  cases.push_back({"userLv", Bytes().u8(8).u8(kByte).u8(200), [](userInfo& r) { r.userLv = 200; }});
  cases.push_back({"adTime", Bytes().u8(8).u8(kDouble).f64(0.25), [](userInfo& r) { r.adTime = 0.25f; }});
  cases.push_back({"Id", Bytes().null(), [](userInfo& r) { r.Id.clear(); }});
  cases.push_back({"Id", Bytes().string(9, std::string(kMaxRecordText, 'x')),
                   [](userInfo& r) { r.Id = std::string(kMaxRecordText, 'x'); }});
  cases.push_back({"Helmet", Bytes().u8(15).i32(9).i32(2).u8(kInt64).i64(1).i64(-1),
                   [](userInfo& r) { r.Helmet = {1, -1}; }});
  cases.push_back({"Helmet", Bytes().u8(15).i32(9).i32(1).u8(kByte).u8(0),
                   [](userInfo& r) { r.Helmet = {}; }});
  for (const Case& c : cases) {
    userInfo fresh;
    fresh.Id = "fresh";
    fresh.Helmet[0] = 1;
    NrbfRecordParse p = parseNrbfRecord(withMember(c.member, c.value), fresh);
    ASSERT_TRUE(p.ok()) << c.member << ": " << p.error;
    userInfo expected = fresh;
    expected.ticket = 8;
    c.expect(expected);
    EXPECT_EQ(p.record, expected) << c.member << " read as " << toJson(p.record);
  }
}

// ---------------------------------------------------------------- refusals

Bytes minimal() {
  Bytes b;
  b.header(1).library(2, "lib");
  b.u8(5).classInfo(1, "userInfo", {"userLv", "Id"}).u8(kPrimitive).u8(kString).u8(kInt32).i32(2);
  b.i32(5).string(3, "p");
  return b;
}

TEST(RecordNrbf, RefusesWhatIsNotAWellFormedUserInfoStream) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;  // a part of the message
  };
  auto bad = [](Bytes b) { return b; };
  std::vector<Case> cases = {
      {"nothing", Bytes(), "no data"},
      {"no header", bad(Bytes().u8(12).i32(1).str("x").end()), "serialization header"},
      {"a later version", bad(Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end()), "version"},
      {"no message end", minimal(), "cut short"},
      {"bytes after the end", bad(minimal().end().u8(0)), "after the end"},
      {"an unknown record type", bad(minimal().u8(19).end()), "unknown record type 19"},
      {"a remoting call", bad(minimal().u8(21).end()), "remoting"},
      {"a second header", bad(minimal().header(1).end()), "second serialization header"},
      {"a string id used twice", bad(minimal().string(3, "q").end()), "defined twice"},
      {"a class id used as a string id", bad(minimal().string(1, "q").end()), "defined twice"},
      {"a library id used twice", bad(minimal().library(2, "again").end()), "defined twice"},
      {"a reference to nothing",
       bad(Bytes().header(1).u8(2).classInfo(1, "userInfo", {"Id"}).ref(44).end()), "not in the stream"},
      {"a root that is missing", bad(Bytes().header(9).string(1, "x").end()), "root object 9"},
      {"a root that is a string", bad(Bytes().header(1).string(1, "x").end()), "not a class"},
      {"a root of another class",
       bad(Bytes().header(1).u8(2).classInfo(1, "System.Exception", {}).end()), "System.Exception"},
      {"a root of a class named in another case",
       bad(Bytes().header(1).u8(2).classInfo(1, "UserInfo", {"gold"}).typedI64(5).end()), "UserInfo"},
      {"a root of another class with a userInfo inside",
       bad(Bytes().header(1).u8(2).classInfo(1, "Wrapper", {"user"}).u8(2)
               .classInfo(2, "userInfo", {"gold"}).typedI64(5).end()),
       "Wrapper"},
      {"a root that is a list of userInfo",
       bad(Bytes().header(1).u8(16).i32(1).i32(1).u8(2).classInfo(2, "userInfo", {"gold"})
               .typedI64(5).end()),
       "not a class"},
      {"a class of an unknown library",
       bad(Bytes().header(1).u8(5).classInfo(1, "userInfo", {}).i32(6).end()), "library 6"},
      {"metadata that is not there", bad(Bytes().header(1).u8(1).i32(1).i32(2).end()), "metadata 2"},
      {"bad UTF-8 in a value",
       bad(Bytes().header(1).u8(2).classInfo(1, "userInfo", {"Id"}).u8(6).i32(2).str("a\xFF").end()),
       "UTF-8"},
      {"bad UTF-8 in a member name",
       bad(Bytes().header(1).u8(2).classInfo(1, "userInfo", {"I\xC0\x80"}).null().end()), "UTF-8"},
      {"an overlong string length",
       bad(Bytes().header(1).u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F)), "2^31"},
      {"a run of nulls in a class",
       bad(Bytes().header(1).u8(2).classInfo(1, "userInfo", {"Id", "userName"}).nulls(2).end()),
       "outside an array"},
      {"a run of nulls longer than its array",
       bad(Bytes().header(1).u8(16).i32(1).i32(3).nulls(4).end()), "does not fit"},
      {"a null outside any object", bad(Bytes().header(1).null().end()), "outside an object"},
      {"a member named twice",
       bad(Bytes().header(1).u8(2).classInfo(1, "userInfo", {"Id", "Id"}).null().null().end()),
       "twice"},
      {"the message ending inside an object",
       bad(Bytes().header(1).u8(2).classInfo(1, "userInfo", {"Id"}).end()), "inside an object"},
      {"an unknown member kind",
       bad(Bytes().header(1).u8(4).classInfo(1, "userInfo", {"Id"}).u8(9).end()), "member type 9"},
      {"an unknown primitive kind",
       bad(Bytes().header(1).u8(4).classInfo(1, "userInfo", {"Id"}).u8(kPrimitive).u8(4).end()),
       "primitive type 4"},
      {"a negative member count", bad(Bytes().header(1).u8(2).i32(1).str("userInfo").i32(-1).end()),
       "negative"},
  };
  for (const Case& c : cases) {
    NrbfRecordParse p = parseNrbfRecord(c.bytes.data);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.what << ": " << p.error;
  }
}

// Counts the stream claims are checked against what it holds before anything is sized by
// them, so a few bytes never make the reader reserve gigabytes (the sanitizers would say).
TEST(RecordNrbf, ClaimedSizesBeyondTheInputAreRefusedWithoutAllocating) {
  const int32_t huge = std::numeric_limits<int32_t>::max();
  const Bytes cases[] = {
      Bytes().header(1).u8(2).i32(1).str("userInfo").i32(huge),
      Bytes().header(1).u8(15).i32(1).i32(huge).u8(kInt64).i64(0),
      Bytes().header(1).u8(15).i32(1).i32(huge).u8(5).u8(1).u8('1'),  // decimals
      Bytes().header(1).u8(7).i32(1).u8(2).i32(2).i32(huge).i32(huge).u8(kPrimitive).u8(kInt32),
      Bytes().header(1).u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).raw("abc"),
  };
  for (const Bytes& b : cases) {
    nrbf::DecodeResult d = nrbf::decode(b.data);
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.error.find("cut short") != std::string::npos ||
                d.error.find("more than 2^31") != std::string::npos)
        << d.error;
  }
  // A huge array of nulls is counted, not stored.
  Bytes nulls;
  nulls.header(1).u8(16).i32(1).i32(huge).nulls(huge).end();
  EXPECT_TRUE(nrbf::decode(nulls.data).ok());
  EXPECT_FALSE(parseNrbfRecord(nulls.data).ok());
}

TEST(RecordNrbf, RefusesEveryCutOfAValidStream) {
  const auto bytes = toNrbf(knownRecord());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    NrbfRecordParse p = parseNrbfRecord(std::span(bytes.data(), n));
    EXPECT_FALSE(p.ok()) << "cut at " << n;
  }
}

TEST(RecordNrbf, RefusesStreamsPastTheSizeOfAnyRecord) {
  std::vector<uint8_t> big(kMaxCloudRecord + 1, 0);
  NrbfRecordParse p = parseNrbfRecord(big);
  EXPECT_NE(p.error.find("allowed"), std::string::npos) << p.error;
}

// Every flipped bit of a record's stream gives a record or an error, never anything worse
// (the sanitizer builds watch). A flip in a member name loses that member; one in the
// record's structure refuses the stream.
TEST(RecordNrbf, SurvivesEveryFlippedBit) {
  const auto bytes = toNrbf(knownRecord());
  std::size_t refused = 0, read = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      auto copy = bytes;
      copy[i] ^= uint8_t(1 << bit);
      (parseNrbfRecord(copy).ok() ? read : refused)++;
    }
  EXPECT_GT(refused, 0u);
  EXPECT_GT(read, 0u);
}

}  // namespace
}  // namespace gi
