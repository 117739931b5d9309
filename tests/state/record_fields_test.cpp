/*
 * Tests the table that describes the fields of the player's record, the setter that finds a field
 * by name and parses text into it, and the helper that shortens UTF-8 text. The table holds member
 * pointers, so one setter can serve fields of different kinds. `setField` returns an empty string
 * on success and otherwise a message, leaving the record untouched.
 */
#include "state/record_fields.h"

#include <gtest/gtest.h>

#include <bit>

namespace gi {
namespace {

TEST(RecordFields, DescribeEveryFieldOnce) {
  const auto& fields = recordFields();
  EXPECT_EQ(fields.front().name, "Id");
  EXPECT_EQ(fields.back().name, "Helmet");
  for (std::size_t i = 0; i < fields.size(); ++i)
    for (std::size_t j = i + 1; j < fields.size(); ++j) EXPECT_NE(fields[i].name, fields[j].name);
  // Each accessor reaches its own member: setting through one changes one place only.
  for (const RecordField& f : fields) {
    userInfo r;
    // A list needs an index, so slot 7 is used. The values "t" and "3" have to differ from the
    // defaults, or the change could not be counted.
    ASSERT_TRUE(setField(r, f.name, f.kind == FieldKind::Int32List ? std::optional<int>(7)
                                                                   : std::nullopt,
                         f.kind == FieldKind::Text ? "t" : "3")
                    .empty())
        << f.name;
    // Compares the whole record through the table's own pointers. If two entries pointed at the
    // same member, one change would be counted twice; if a setter hit the wrong member, two
    // records could still differ, but the single count together with distinct pointers pins it
    // down.
    int changed = 0;
    userInfo fresh;
    for (const RecordField& g : fields) {
      switch (g.kind) {
        case FieldKind::Text: changed += r.*(g.text) != fresh.*(g.text); break;
        case FieldKind::Int32: changed += r.*(g.i32) != fresh.*(g.i32); break;
        case FieldKind::Int64: changed += r.*(g.i64) != fresh.*(g.i64); break;
        case FieldKind::Float32: changed += r.*(g.f32) != fresh.*(g.f32); break;
        case FieldKind::Int32List: changed += r.*(g.list) != fresh.*(g.list); break;
      }
    }
    EXPECT_EQ(changed, 1) << f.name;
    // The record's own comparison must notice the change as well, since other tests rely on it.
    EXPECT_NE(r, fresh) << f.name;
  }
}

// Kept at namespace scope so that the `c_str()` pointers in the case table stay valid. They sit on
// either side of the length limit.
const std::string kLongest(kMaxRecordText, 'n');
const std::string kTooLong(kMaxRecordText + 1, 'n');

struct SetCase {
  const char* spec;
  const char* value;
  const char* errorPart;  // null: must succeed
};

TEST(RecordFields, SetFieldParsesExactlyAndChecksRanges) {
  // Rows come in pairs around a limit where possible: 2147483647 fits 32 bits and 2147483648 does
  // not, index 25 is the last slot and 26 is refused. 1e39 is a valid double but beyond the
  // largest float, about 3.4e38, so it counts as not finite.
  const SetCase cases[] = {
      {"gold", "9223372036854775807", nullptr},
      {"gold", "-9223372036854775808", nullptr},
      {"gold", "9223372036854775808", "out of range"},
      {"userLv", "2147483647", nullptr},
      {"userLv", "2147483648", "out of range"},
      {"userLv", "-3", nullptr},
      {"userLv", "1.0", "not a 32-bit integer"},
      {"gold", " 5", "not a 64-bit integer"},
      {"gold", "5 ", "not a 64-bit integer"},
      {"gold", "+5", "not a 64-bit integer"},
      {"gold", "0x10", "not a 64-bit integer"},
      {"gold", "", "not a 64-bit integer"},
      {"gold", "12abc", "not a 64-bit integer"},
      {"Ads1Time", "0.1", nullptr},
      {"Ads1Time", "-0.016", nullptr},
      {"Ads1Time", "3e2", nullptr},
      {"Ads1Time", "1,5", "not a finite number"},
      {"Ads1Time", "nan", "not a finite number"},
      {"Ads1Time", "inf", "not a finite number"},
      {"Ads1Time", "1e39", "not a finite number"},
      {"Helmet[3]", "1", nullptr},
      {"Helmet[25]", "1", nullptr},
      {"Helmet[26]", "1", "out of range 0 to 25"},
      {"Helmet[-1]", "1", "out of range 0 to 25"},
      {"Helmet[x]", "1", "index is not a number"},
      {"Helmet[3", "1", "expected NAME[INDEX]"},
      {"Helmet", "1", "is a list"},
      {"gold[1]", "1", "is not a list"},
      {"Helmet[3]", "2147483648", "out of range"},
      {"userName", "전사", nullptr},
      {"userName", "", nullptr},
      {"userName", "\xC3(", "not valid UTF-8"},
      {"userName", kLongest.c_str(), nullptr},
      {"userName", kTooLong.c_str(), "at most 1024"},
      {"golds", "1", "unknown record field \"golds\""},
      {"", "1", "unknown record field"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.spec) + " = " + c.value);
    userInfo r;
    const userInfo before = r;
    std::string err = setField(r, c.spec, c.value);
    if (c.errorPart) {
      EXPECT_NE(err.find(c.errorPart), std::string::npos) << err;
      // Also catches a setter that stores first and checks afterwards.
      EXPECT_EQ(r, before) << "a refused value changes nothing";
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

TEST(RecordFields, CutUtf8NeverSplitsACharacter) {
  const std::string s = "a전사";  // 1 + 3 + 3 bytes
  EXPECT_EQ(cutUtf8(s, 10), s);
  EXPECT_EQ(cutUtf8(s, 7), s);
  // Six bytes would end two bytes into the second three-byte character, so the cut falls back to
  // byte 4, where the first one ends.
  EXPECT_EQ(cutUtf8(s, 6), "a전");
  EXPECT_EQ(cutUtf8(s, 4), "a전");
  EXPECT_EQ(cutUtf8(s, 3), "a");
  EXPECT_EQ(cutUtf8(s, 0), "");
}

TEST(RecordFields, SetFieldStoresTheParsedValue) {
  userInfo r;
  ASSERT_EQ(setField(r, "Helmet[3]", "1"), "");
  ASSERT_EQ(setField(r, "Ads1Time", "0.1"), "");
  ASSERT_EQ(setField(r, "gold", "-9223372036854775808"), "");
  ASSERT_EQ(setField(r, "userName", "전사"), "");
  EXPECT_EQ(r.Helmet[3], 1);
  // Comparing bits demands exactly the float nearest to 0.1, with no tolerance to hide a rounding
  // error in the parser.
  EXPECT_EQ(std::bit_cast<uint32_t>(r.Ads1Time), std::bit_cast<uint32_t>(0.1f));
  EXPECT_EQ(r.gold, INT64_MIN);
  EXPECT_EQ(r.userName, "전사");
}

}  // namespace
}  // namespace gi
