/*
 * Checks the text of the number formatters through tables of inputs and expected strings, each
 * walked by one loop. Float amounts are rounded to a whole number first, and the grouped, plain
 * and myriad forms then differ in how they write its digits, while the general form keeps the
 * fraction. Rows sit where the output changes shape: at zero, a change of sign, a new group or
 * unit, a full day and the limits of a type. The loops stream the input into the failure message,
 * so a broken row names itself.
 */
#include "rules/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace gi {
namespace {

TEST(FormatGrouped, Int64) {
  // Commas are counted from the right and the sign takes no place: -999 gets none, -1000 gets one.
  // The lowest int64_t has a magnitude one above the highest, so it cannot be negated within its
  // own type; code that flips the sign first breaks on the last row.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {1000000, "1,000,000"},
      {-1, "-1"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1234567, "-1,234,567"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(formatGrouped(v), text) << v;
  // A 32-bit argument must read the same as a 64-bit one, even at its lowest value, whose
  // magnitude 2,147,483,648 does not fit an int32_t.
  EXPECT_EQ(formatGrouped(int32_t{12345}), "12,345");
  EXPECT_EQ(formatGrouped(std::numeric_limits<int32_t>::min()), "-2,147,483,648");
}

struct FloatCase {
  float v;
  const char* grouped;  // "#,##0"
  const char* whole;    // "0"
};

TEST(FormatGrouped, FloatRoundsHalvesAwayFromZero) {
  // Halves tell this rounding apart from half-to-even, which would turn 0.5 into 0 and 2.5 into 2.
  // The row 0.49999997f catches adding 0.5f and cutting, since that sum rounds up to 1 in float.
  // 16777217 lies between two floats, which are 2 apart there, so the literal is already 16777216
  // before it is formatted.
  const FloatCase cases[] = {
      {0, "0", "0"},
      {0.5f, "1", "1"},
      {1.5f, "2", "2"},
      {2.5f, "3", "3"},
      {-0.5f, "-1", "-1"},
      {-2.5f, "-3", "-3"},
      {-1.4f, "-1", "-1"},
      // Rounded to zero: never a minus sign.
      {-0.4f, "0", "0"},
      {-0.0f, "0", "0"},
      // Decided on the exact binary value, which lies just below one half.
      {0.49999997f, "0", "0"},
      {1234.5f, "1,235", "1235"},
      {3000, "3,000", "3000"},
      {1234567, "1,234,567", "1234567"},
      {-1234567.5f, "-1,234,568", "-1234568"},
      // Large floats show their exact integer value.
      {16777217.0f, "16,777,216", "16777216"},
      {1e20f, "100,000,002,004,087,734,272", "100000002004087734272"},
      {std::numeric_limits<float>::max(), "340,282,346,638,528,859,811,704,183,484,516,925,440",
       "340282346638528859811704183484516925440"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity", "-Infinity"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(formatGrouped(c.v), c.grouped) << c.v;
    EXPECT_EQ(formatWhole(c.v), c.whole) << c.v;
    // formatN0 is held to the same text as formatGrouped on every row, NaN and the infinities
    // included.
    EXPECT_EQ(formatN0(c.v), c.grouped) << c.v;
  }
}

TEST(FormatAmount, MyriadUnitsAndTheGroupedDefault) {
  struct Case {
    int64_t v;
    const char* myriads;
    const char* grouped;
  };
  // The value is split at 만 (10^4), 억 (10^8), 조 (10^12) and 경 (10^16), and at most two parts are
  // written, cut and not rounded: 123456789 is 1억, 2345만 and 6789, so the 6789 goes.
  const Case cases[] = {
      {0, "0", "0"},
      {9999, "9999", "9,999"},
      {10000, "1만", "10,000"},
      {12345, "1만 2345", "12,345"},
      {99999999, "9999만 9999", "99,999,999"},
      {100000000, "1억", "100,000,000"},
      {123456789, "1억 2345만", "123,456,789"},
      // The unit below the top one is left out when it is zero, and so is all beneath it.
      {100006789, "1억", "100,006,789"},
      {1'000'000'000'000, "1조", "1,000,000,000,000"},
      {1'234'567'890'123, "1조 2345억", "1,234,567,890,123"},
      {10'000'000'000'000'000, "1경", "10,000,000,000,000,000"},
      {std::numeric_limits<int64_t>::max(), "922경 3372조", "9,223,372,036,854,775,807"},
      {-1, "-1", "-1"},
      {-9999, "-9999", "-9,999"},
      {-123456789, "-1억 2345만", "-123,456,789"},
      {std::numeric_limits<int64_t>::min(), "-922경 3372조", "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatMyriads(c.v), c.myriads) << c.v;
    EXPECT_EQ(formatAmount(c.v, NumberStyle::Myriads), c.myriads) << c.v;
    EXPECT_EQ(formatAmount(c.v, NumberStyle::Grouped), c.grouped) << c.v;
  }
}

TEST(FormatAmount, FloatsRoundFirstAndKeepTheGroupedFormPastAnInt64) {
  // Rounding comes before the split: 12345.5 becomes 12346 and then 1만 2346. The float nearest
  // 1e16 is 10000000272564224, whose 조 part is 0, so 1경 stands alone. 1e20f is past the int64_t
  // limit of about 9.2e18 and falls back to commas.
  const std::pair<float, const char*> cases[] = {
      {0, "0"},
      {3000, "3000"},
      {12345.5f, "1만 2346"},
      {-0.4f, "0"},
      {1e16f, "1경"},
      {1e20f, "100,000,002,004,087,734,272"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(formatAmount(v, NumberStyle::Myriads), text) << v;
  EXPECT_EQ(formatAmount(12345.5f, NumberStyle::Grouped), "12,346");
}

TEST(FormatCountdown, SecondsBelowADayThenWholeDays) {
  struct Case {
    float t;
    const char* seconds;
    const char* plain;
  };
  // The form switches at 86400 seconds: below it the styles differ in suffix and commas, from
  // there on both write whole days. Days stop at 9,999 and a plus marks more. Both day products
  // are exact in float, so those rows sit right on the two sides of that limit.
  const Case cases[] = {
      {300, "300 초", "300"},
      {59.4f, "59 초", "59"},
      {0, "0 초", "0"},
      // A count-down that ran past 0 by part of a frame.
      {-0.01f, "0 초", "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0 초", "0"},
      {86399, "86399 초", "86,399"},
      {86400, "1일", "1일"},
      {9999 * 86400.0f, "9,999일", "9,999일"},
      {10000 * 86400.0f, "9,999일+", "9,999일+"},
      {3e38f, "9,999일+", "9,999일+"},
      {std::numeric_limits<float>::infinity(), "9,999일+", "9,999일+"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatCountdown(c.t, CountdownStyle::Seconds), c.seconds) << c.t;
    EXPECT_EQ(formatCountdown(c.t, CountdownStyle::Plain), c.plain) << c.t;
  }
}

TEST(FormatGeneral, ShortestDigitsThatReadBack) {
  // A finite value gets the fewest digits that still identify its float. 123456789.0f is stored as
  // 123456792, yet 12345679 is enough to find it, so the ninth place becomes 0. 1e8f has nine
  // integer digits and stays plain, 1e9f has ten and takes an exponent, which is padded to two
  // digits.
  const std::pair<float, const char*> cases[] = {
      {0, "0"},
      {-0.0f, "0"},
      {0.5f, "0.5"},
      {12, "12"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {5.5f, "5.5"},
      {100, "100"},
      {-2.25f, "-2.25"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      // Integer digits past the shortest ones are printed as zeros.
      {123456789.0f, "123456790"},
      {1e8f, "100000000"},
      // More than nine integer digits (and more than the digits needed) switch to E+.
      {1e9f, "1E+09"},
      {1.5e10f, "1.5E+10"},
      {1e15f, "1E+15"},
      {-1e15f, "-1E+15"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      // Up to three zeros after the point stay plain; beyond, E-.
      {0.0001f, "0.0001"},
      {0.00012f, "0.00012"},
      {0.00001f, "1E-05"},
      {1.25e-5f, "1.25E-05"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(formatGeneral(v), text) << v;
}

}  // namespace
}  // namespace gi
