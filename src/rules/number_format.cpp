#include "rules/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace gi {

namespace {

// Digits of a non-negative whole number with a comma before every group of three.
std::string groupDigits(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  size_t lead = digits.size() % 3;
  if (lead == 0) lead = 3;
  out.append(digits.substr(0, lead));
  for (size_t i = lead; i < digits.size(); i += 3) {
    out.push_back(',');
    out.append(digits.substr(i, 3));
  }
  return out;
}

// Texts for values a whole-number format cannot show. Plain words: the UI font
// has no infinity sign.
const char* nonFinite(float v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}

// The whole number nearest to v, halves away from zero, decided on the float's
// exact binary value (every float is exact as a double, and so is its rounding).
// Returns the digits of its magnitude, and whether to print a minus sign: a value
// that rounds to zero has none.
std::string wholeDigits(float v, bool& negative) {
  const double r = std::round(static_cast<double>(v));
  negative = r < 0;
  // Floats at or above 2^24 are integers already; fixed notation with no
  // decimals prints any double's integer value exactly.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

std::string formatWholeImpl(float v, bool grouped) {
  if (!std::isfinite(v)) return nonFinite(v);
  bool negative = false;
  std::string digits = wholeDigits(v, negative);
  std::string out = negative ? "-" : "";
  out += grouped ? groupDigits(digits) : digits;
  return out;
}

}  // namespace

std::string formatGrouped(int64_t v) {
  // The magnitude in unsigned arithmetic: -INT64_MIN does not fit an int64.
  const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, mag);
  std::string out = v < 0 ? "-" : "";
  out += groupDigits(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
  return out;
}

std::string formatGrouped(float v) { return formatWholeImpl(v, true); }

std::string formatWhole(float v) { return formatWholeImpl(v, false); }

std::string formatMyriads(int64_t v) {
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string out = v < 0 ? "-" : "";
  if (mag < 10000) return out + std::to_string(mag);
  static constexpr const char* kUnits[] = {"", "만", "억", "조", "경"};
  uint64_t groups[5] = {};
  int top = 0;
  for (int i = 0; mag > 0; ++i, mag /= 10000) {
    groups[i] = mag % 10000;
    if (groups[i]) top = i;
  }
  out += std::to_string(groups[top]) + kUnits[top];
  if (groups[top - 1]) out += " " + std::to_string(groups[top - 1]) + kUnits[top - 1];
  return out;
}

std::string formatAmount(int64_t v, NumberStyle style) {
  return style == NumberStyle::Myriads ? formatMyriads(v) : formatGrouped(v);
}

std::string formatAmount(float v, NumberStyle style) {
  // 2^63 is exact as a float; every float below it in magnitude fits an int64 once rounded.
  const float r = std::round(v);
  if (style == NumberStyle::Grouped || !(std::fabs(r) < 9223372036854775808.0f))
    return formatGrouped(v);
  return formatMyriads(static_cast<int64_t>(r));
}

std::string formatCountdown(float seconds, CountdownStyle style) {
  constexpr float kDay = 86400;
  const float t = std::isnan(seconds) ? 0 : std::max(seconds, 0.0f);
  if (t < kDay) return style == CountdownStyle::Seconds ? formatWhole(t) + " 초" : formatN0(t);
  const float days = std::floor(t / kDay);
  if (days > 9999) return "9,999일+";
  return formatGrouped(static_cast<int64_t>(days)) + "일";
}

std::string formatGeneral(float v) {
  if (!std::isfinite(v)) return nonFinite(v);
  if (v == 0) return "0";  // also -0

  // Shortest digits that read back to the same float, as d.dddde±x.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t e = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, e))
    if (ch != '.') digits.push_back(ch);
  int exponent = 0;
  std::string_view expText = sci.substr(e + 1);
  if (expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  // `scale` = digits before the decimal point. Plain notation while the number
  // has at most max(digit count, 9) integer digits and no more than three zeros
  // after the point (0.0001 is plain, 0.00001 is 1E-05).
  const int scale = exponent + 1;
  const int maxDigits = std::max(static_cast<int>(digits.size()), 9);
  std::string out = negative ? "-" : "";
  if (scale > maxDigits || scale < -3) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int mag = std::abs(exponent);
    if (mag < 10) out.push_back('0');
    out += std::to_string(mag);
    return out;
  }
  if (scale <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-scale), '0');
    out += digits;
  } else if (static_cast<size_t>(scale) >= digits.size()) {
    out += digits;
    out.append(static_cast<size_t>(scale) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(scale));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(scale));
  }
  return out;
}

}  // namespace gi
