#include "rules/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace gi {
namespace {

TEST(FormatGrouped, Int64) {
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
  EXPECT_EQ(formatGrouped(int32_t{12345}), "12,345");
  EXPECT_EQ(formatGrouped(std::numeric_limits<int32_t>::min()), "-2,147,483,648");
}

struct FloatCase {
  float v;
  const char* grouped;  // "#,##0"
  const char* whole;    // "0"
};

TEST(FormatGrouped, FloatRoundsHalvesAwayFromZero) {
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
    EXPECT_EQ(formatN0(c.v), c.grouped) << c.v;
  }
}

TEST(FormatGeneral, ShortestDigitsThatReadBack) {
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
