// The browser build's floating-point to_chars / from_chars against this standard
// library's own: the same characters for every value, format and precision tried.
#include "platform/web/libcxx/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gi {
namespace {

using std::chars_format;

// What a call wrote, or its error; a buffer of `room` characters.
template <class T>
std::string libraryText(T v, std::optional<chars_format> fmt, std::optional<int> precision,
                        size_t room = 1200) {
  std::string buf(room, '\0');
  // The optionals choose the overload. A precision needs a format with it, because *fmt is read
  // whenever a precision is set.
  std::to_chars_result r = precision ? std::to_chars(buf.data(), buf.data() + room, v, *fmt, *precision)
                           : fmt     ? std::to_chars(buf.data(), buf.data() + room, v, *fmt)
                                     : std::to_chars(buf.data(), buf.data() + room, v);
  // Error code and end position both go into the text, so comparing two strings also compares how
  // the calls failed.
  if (r.ec != std::errc{}) return "error " + std::to_string(int(r.ec)) + " at " + std::to_string(r.ptr - buf.data());
  return std::string(buf.data(), r.ptr);
}

// Twin of libraryText for the code under test; both must build their text alike or equal results
// would compare as different. toChars takes the format by pointer, null standing for the overload
// without one.
template <class T>
std::string fillText(T v, std::optional<chars_format> fmt, std::optional<int> precision,
                     size_t room = 1200) {
  std::string buf(room, '\0');
  std::to_chars_result r = precision ? fill::toChars(buf.data(), buf.data() + room, v, *fmt, *precision)
                                     : fill::toChars(buf.data(), buf.data() + room, v, fmt ? &*fmt : nullptr);
  if (r.ec != std::errc{}) return "error " + std::to_string(int(r.ec)) + " at " + std::to_string(r.ptr - buf.data());
  return std::string(buf.data(), r.ptr);
}

// The empty entry is the plain to_chars call, which chooses between fixed and scientific by
// length; that is not the same as asking for general.
const std::vector<std::optional<chars_format>> kFormats = {
    std::nullopt, chars_format::fixed, chars_format::scientific, chars_format::general,
    chars_format::hex};

// Makes 37 comparisons for one value: 5 without a precision, then 4 formats with 8 precisions
// each. A failed ASSERT_EQ leaves this helper only, so the calling test goes on to its next value.
template <class T>
void expectSameText(T v) {
  for (const auto& fmt : kFormats) {
    ASSERT_EQ(fillText(v, fmt, std::nullopt), libraryText(v, fmt, std::nullopt))
        << "value " << std::hexfloat << v << " format " << (fmt ? int(*fmt) : 0);
    if (!fmt) continue;
    // -1 is included because printf, whose rules to_chars follows here, treats a negative
    // precision as not given.
    for (int precision : {-1, 0, 1, 2, 5, 9, 17, 30})
      ASSERT_EQ(fillText(v, fmt, precision), libraryText(v, fmt, precision))
          << "value " << std::hexfloat << v << " format " << int(*fmt) << " precision " << precision;
  }
}

// Values where digit generation tends to go wrong: limits, ties, powers of ten and two, and
// integers next to the point where a type stops holding them all. 16777217 is 2^24 + 1, which a
// float cannot hold, and 9007199254740993 is 2^53 + 1, which a double cannot.
template <class T>
std::vector<T> edgeValues() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {T(0), T(1), T(0.1), T(0.5), T(1.5), T(2.5), T(100), T(1e6), T(123456),
                      T(1234567), T(0.0001), T(0.00001), T(1e16), T(1e22), T(1e23), T(3.4e38),
                      T(16777216), T(16777217), T(9007199254740993.0), T(1.96875), T(1.03125),
                      L::max(), L::min(), L::denorm_min(), L::lowest(), L::epsilon(),
                      L::infinity(), L::quiet_NaN(), T(1) / T(3), T(2) / T(3), T(1e-7), T(5e-5)};
  // The range is set by float: 1e-45 lies near its smallest denormal and 1e39 is past its largest
  // finite value, about 3.4e38. For double these are all ordinary numbers.
  for (int e = -45; e <= 39; ++e) v.push_back(T(std::pow(10.0, e)));
  for (int e = -150; e <= 130; e += 7) v.push_back(std::ldexp(T(1), e));
  // The count is taken first because the loop appends to the same vector. Negating the first entry
  // gives -0, whose sign must be written too.
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

TEST(FloatChars, EdgeValuesWriteAsTheLibraryWritesThem) {
  for (double v : edgeValues<double>()) expectSameText(v);
  for (float v : edgeValues<float>()) expectSameText(v);
}

TEST(FloatChars, RandomValuesWriteAsTheLibraryWritesThem) {
  // The seed is fixed, so a failing value turns up again on the next run.
  std::mt19937_64 gen(20251224);
  for (int i = 0; i < 4000; ++i) {
    uint64_t bits = gen();
    double d;
    // Random bits taken as a double spread over the whole range of exponents, unlike random
    // numbers from an interval. Infinities and NaNs are skipped here, as edgeValues has them.
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) expectSameText(d);
    uint32_t fbits = uint32_t(bits >> 32);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (std::isfinite(f)) expectSameText(f);
    // Values of the size the game writes: money, timers, multipliers.
    expectSameText(double(gen() % 100000000) / double(1 + gen() % 1000));
    // The divisor starts at 1, so there is no division by zero.
    expectSameText(float(gen() % 1000000) / float(1 + gen() % 100));
  }
}

TEST(FloatChars, ATooSmallBufferIsAnErrorAtItsEnd) {
  // Each of these texts needs more than 5 characters, so no size tried is enough: "1234.5" and
  // "-0e+00" take 6, and 1e300 in fixed form takes 301.
  for (size_t room : {0, 1, 3, 4, 5}) {
    EXPECT_EQ(fillText(1234.5, std::nullopt, std::nullopt, room),
              libraryText(1234.5, std::nullopt, std::nullopt, room));
    EXPECT_EQ(fillText(1e300, chars_format::fixed, 0, room), libraryText(1e300, chars_format::fixed, 0, room));
    EXPECT_EQ(fillText(-0.f, chars_format::scientific, std::nullopt, room),
              libraryText(-0.f, chars_format::scientific, std::nullopt, room));
  }
}

// Starts from -7 so that a failed read, which must leave the value alone, can be told from one
// that stored 0. The text holds the value in hexadecimal, which is exact, then the error code and
// the number of characters used.
template <class T>
std::string libraryRead(const std::string& s, chars_format fmt) {
  T v = T(-7);
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), v, fmt);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", double(v));
  return std::string(buf) + " ec " + std::to_string(int(r.ec)) + " used " + std::to_string(r.ptr - s.data());
}

// Same start value and same layout as libraryRead, so the two strings can be compared directly.
template <class T>
std::string fillRead(const std::string& s, chars_format fmt) {
  T v = T(-7);
  std::from_chars_result r = fill::fromChars(s.data(), s.data() + s.size(), v, fmt);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", double(v));
  return std::string(buf) + " ec " + std::to_string(int(r.ec)) + " used " + std::to_string(r.ptr - s.data());
}

// Each text is read in all four formats, since the format decides where reading stops: "1p4" is 16
// as hex, but in general only the "1" is used.
void expectSameRead(const std::string& s) {
  for (chars_format fmt : {chars_format::general, chars_format::fixed, chars_format::scientific,
                           chars_format::hex}) {
    EXPECT_EQ(fillRead<double>(s, fmt), libraryRead<double>(s, fmt)) << "'" << s << "' " << int(fmt);
    EXPECT_EQ(fillRead<float>(s, fmt), libraryRead<float>(s, fmt)) << "'" << s << "' " << int(fmt);
  }
}

TEST(FloatChars, TextsReadAsTheLibraryReadsThem) {
  // Several texts sit on either side of a limit. 4e-324 rounds up to the smallest double while
  // 2e-324 rounds down to zero; 3.4028235e38 is the largest float and 3.4028236e38 already
  // overflows it. "0x1p0" in hex stops after the 0, because from_chars takes no prefix.
  const char* texts[] = {
      "0", "-0", "1", "1.5", ".5", "5.", ".", "-", "", "+1", " 1", "1e5", "1E5", "1e", "1e+",
      "1e-", "1e+5x", "1.5e-3", "1p4", "1.8p1", "a.bp-3", "0x1p0", "ff", "1e400", "-1e400",
      "1e-400", "1e-310", "4e-324", "2e-324", "1e-46", "1e-40", "1e39", "3.4028235e38",
      "3.4028236e38", "inf", "-inf", "INF", "infinity", "infinit", "inFx", "nan", "-nan",
      "nan(abc)", "nan(", "nan()", "nan(a b)", "NaN", "0.30000000000000004",
      "123456789012345678901234567890", "0.000000000000000000000000000000000000000000001",
      "00012", "1..2", "1.2.3", "--1", "e5", "7_"};
  for (const char* t : texts) expectSameRead(t);
}

// The form without format or precision is the shortest that still identifies the value, so reading
// it must return exactly the same double.
TEST(FloatChars, WhatIsWrittenReadsBack) {
  std::mt19937_64 gen(7);
  for (int i = 0; i < 2000; ++i) {
    uint64_t bits = gen();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    std::string text = fillText(d, std::nullopt, std::nullopt);
    double back = 0;
    auto r = fill::fromChars(text.data(), text.data() + text.size(), back, chars_format::general);
    ASSERT_EQ(r.ec, std::errc{}) << text;
    // The whole text must be used up; stopping early could still give a number, but of only part
    // of it.
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(back, d) << text;
    expectSameRead(text);
  }
}

}  // namespace
}  // namespace gi
