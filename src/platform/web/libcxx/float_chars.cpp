/*
 * Writes floats and doubles as text and reads them back, leaning on the C library's correctly
 * rounded snprintf, strtof and strtod. With no precision given, a value goes through special() for
 * inf, nan and zero, then through shortest(), whose Decimal is laid out by fixedText() or
 * scientificText(). With a precision, printf does the decimal work, while hexText() builds hex
 * straight from the bits in both cases. Output ends in put(), which copies the whole text or
 * nothing. Reading goes the other way: parseFloating() finds where the number ends by itself, then
 * hands just that piece to the C library.
 */
#include "platform/web/libcxx/float_chars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace gi::fill {
namespace {

// value = digits * 10^exp10, `count` digits, no trailing zero (but for a single 0).
struct Decimal {
  // 1500 is held as digits 15, count 2, exp10 2; sciExponent() then gives 2 + 2 - 1 = 3, the
  // exponent of 1.5e+03.
  uint64_t digits = 0;
  int count = 1;
  int exp10 = 0;
  int sciExponent() const { return exp10 + count - 1; }
};

template <class T>
T parseC(const char* text) {
  // A float needs strtof: strtod followed by narrowing would round twice and could land on a
  // neighbouring float, so shortest() would judge the wrong value.
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

template <class T>
bool readsBack(uint64_t digits, int exp10, T value) {
  // The candidate is written as a whole number with an exponent, such as 15e2, so no decimal point
  // is involved. Twenty digits and an exponent fit easily.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(digits), exp10);
  return parseC<T>(buf) == value;
}

// Callers pass at most 17, well inside 64 bits; 10^20 would overflow.
uint64_t pow10(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The fewest significant digits that read back to `value` (finite, above 0), the nearest
// of them where two do. printf rounds correctly, so at each length only the rounded
// digits and their neighbour on the value's other side can read back.
template <class T>
Decimal shortest(T value) {
  // 9 for float and 17 for double, so the digits gathered in m fit in 64 bits.
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  Decimal last;
  for (int p = 1; p <= kMaxDigits; ++p) {
    char buf[64];
    // One digit stands before the point, hence p - 1 after it. For 0.3f at p = 1 the text is
    // 3e-01, giving m = 3 and exp10 = -1; strtof reads 3e-1 back as 0.3f, so one digit is enough.
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, double(value));
    uint64_t m = 0;
    const char* s = buf;
    // Stops at the e and skips the point, so 1.25e+01 gathers 125.
    for (; *s && *s != 'e'; ++s)
      if (*s >= '0' && *s <= '9') m = m * 10 + uint64_t(*s - '0');
    // The printed exponent belongs to the first digit; taking off p - 1 moves it to the last one,
    // so 1.25e+01 becomes 125 with exponent -1.
    const int exp10 = std::atoi(s + 1) - (p - 1);
    last = {m, p, exp10};
    if (readsBack(m, exp10, value)) return last;
    // A neighbour must still have p digits: 99 + 1 would need three, and 10 - 1 would have just
    // one. Neighbours matter at powers of two, where the gap to the next value below is half the
    // gap above: the nearest decimal can miss on the near side while a farther one on the other
    // side reads back.
    const uint64_t low = pow10(p - 1), high = pow10(p);
    for (uint64_t n : {m - 1, m + 1})
      if (n >= low && n < high && readsBack(n, exp10, value)) return {n, p, exp10};
  }
  return last;  // max_digits10 digits always read back
}

std::string digitText(const Decimal& d) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(d.digits));
  return buf;
}

// The sign is written apart from the magnitude, so minDigits counts digits alone: -7 at two digits
// gives e-07, and at one digit, as hex wants it, p-7.
std::string exponentText(char letter, int x, int minDigits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%c%0*d", letter, x < 0 ? '-' : '+', minDigits, x < 0 ? -x : x);
  return buf;
}

std::string scientificText(const Decimal& d) {
  // Digits 15 with exp10 2 become 1.5e+03; a single digit gets no point, as in 1e+23.
  std::string digits = digitText(d);
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + exponentText('e', d.sciExponent(), 2);
}

// A whole number past the shortest digits prints in full, as printf's %.0f does.
template <class T>
std::string fixedText(const Decimal& d, T value) {
  // Padding the short digits with zeros would give another text than printf: the double nearest
  // 1e23 prints as 99999999999999991611392. The largest double has 309 digits before the point,
  // which fits the buffer.
  if (d.exp10 > 0) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", double(value));
    return buf;
  }
  std::string digits = digitText(d);
  // 12.5 is 125 with exp10 -1, so whole is 2 and the text 12.5. 0.05 is 5 with exp10 -2, so whole
  // is -1 and one zero goes between the point and the 5.
  const int whole = d.count + d.exp10;  // digits before the point
  if (whole <= 0) return "0." + std::string(size_t(-whole), '0') + digits;
  if (d.exp10 == 0) return digits;
  return digits.substr(0, size_t(whole)) + "." + digits.substr(size_t(whole));
}

// Hex digits of the significand after the first one, and the binary exponent; the first
// digit is 1 for normal numbers, 0 for subnormal ones (at the smallest normal exponent).
template <class T>
void hexParts(T value, int& lead, uint64_t& fraction, int& fractionDigits, int& exponent) {
  // The masks leave the sign bit out, so the callers write the sign themselves. Infinity and nan
  // must not come here, as their exponent bits would be taken for a number's.
  if constexpr (std::is_same_v<T, float>) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 23) & 0xff);
    fraction = uint64_t(bits & 0x7fffff) << 1;  // 23 bits made 24: six hex digits
    fractionDigits = 6;
    lead = biased ? 1 : 0;
    exponent = biased ? biased - 127 : -126;
  } else {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7ff);
    // 52 bits are exactly 13 hex digits, so unlike the float's they need no shift.
    fraction = bits & ((uint64_t(1) << 52) - 1);
    fractionDigits = 13;
    lead = biased ? 1 : 0;
    exponent = biased ? biased - 1023 : -1022;
  }
}

// precision < 0: as many digits as needed. Rounds half to even, as printf's %a does,
// carrying into the first digit (1.f8 at one digit is 2.0).
template <class T>
std::string hexText(T value, int precision) {
  int lead, digits, exponent;
  uint64_t fraction;
  hexParts(value, lead, fraction, digits, exponent);
  // Zero has the exponent bits of a subnormal number and would otherwise print as 0p-1022.
  if (lead == 0 && fraction == 0) exponent = 0;
  if (precision < 0) {
    // 1.5 has the fraction 8000000000000; dropping the twelve trailing zeros leaves 1.8p+0.
    while (digits > 0 && (fraction & 0xf) == 0) {
      fraction >>= 4;
      --digits;
    }
    precision = digits;
  } else if (precision < digits) {
    // Here precision is 0 to 12, so drop is 4 to 52 and both shifts below stay within 64 bits.
    const int drop = 4 * (digits - precision);
    const uint64_t rest = fraction & ((uint64_t(1) << drop) - 1), half = uint64_t(1) << (drop - 1);
    fraction >>= drop;
    // With no digits after the point, the digit kept is the first one: 1.8p+0 is a tie with an odd
    // 1 and becomes 2p+0, while 1.4p+1 is below half and stays 1p+1.
    const bool odd = precision > 0 ? (fraction & 1) != 0 : (lead & 1) != 0;  // the last digit kept
    if (rest > half || (rest == half && odd)) ++fraction;
    // At precision 0 the shift is by nothing, so the added one itself is the carry and the mask
    // clears it.
    if (fraction >> (4 * precision)) {  // carried into the first digit
      fraction &= (uint64_t(1) << (4 * precision)) - 1;
      ++lead;
    }
    digits = precision;
  }
  std::string out(1, char('0' + lead));
  if (precision > 0) {
    out += '.';
    char buf[24];
    if (digits > 0) {
      std::snprintf(buf, sizeof buf, "%0*llx", digits, static_cast<unsigned long long>(fraction));
      out += buf;
    }
    // Digits asked for beyond the ones the type holds are zeros: a double at precision 15 gets 13
    // digits and two zeros.
    out.append(size_t(precision - digits), '0');
  }
  return out + exponentText('p', exponent, 1);
}

// No terminating null is written. When the text does not fit, the range is left as it was and the
// result points at its end.
std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (text.size() > size_t(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// inf, nan and zero, which every format writes its own way; false for the others.
template <class T>
bool special(T value, const std::chars_format* fmt, std::string& out) {
  // signbit and not a comparison with 0, which is false for -0.0 and for a nan carrying a sign.
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return out = sign + "inf", true;
  if (std::isnan(value)) return out = sign + "nan", true;
  if (value != 0) return false;
  if (fmt && *fmt == std::chars_format::scientific) return out = sign + "0e+00", true;
  if (fmt && *fmt == std::chars_format::hex) return out = sign + "0p+0", true;
  return out = sign + "0", true;
}

template <class T>
std::to_chars_result shortestTo(char* first, char* last, T value, const std::chars_format* fmt) {
  std::string text;
  if (special(value, fmt, text)) return put(first, last, text);
  // Zero and nan have been dealt with above, so a plain comparison finds the sign.
  const std::string sign = value < 0 ? "-" : "";
  const T magnitude = std::fabs(value);
  if (fmt && *fmt == std::chars_format::hex) return put(first, last, sign + hexText(magnitude, -1));
  const Decimal d = shortest(magnitude);
  if (!fmt) {
    std::string fixed = fixedText(d, magnitude), sci = scientificText(d);
    // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05 and
    // turns scientific.
    text = fixed.size() <= sci.size() ? fixed : sci;
  } else if (*fmt == std::chars_format::fixed) {
    text = fixedText(d, magnitude);
  } else if (*fmt == std::chars_format::scientific) {
    text = scientificText(d);
  } else {  // general: fixed for exponents from -4 to 5, as %g at its default precision
    // 123456 has exponent 5 and stays fixed, 1234567 has 6 and becomes 1.234567e+06.
    const int x = d.sciExponent();
    text = x >= -4 && x < 6 ? fixedText(d, magnitude) : scientificText(d);
  }
  return put(first, last, sign + text);
}

template <class T>
std::to_chars_result precisionTo(char* first, char* last, T value, std::chars_format fmt,
                                 int precision) {
  // As printf takes a negative precision: the default, which for hex is every digit needed.
  if (precision < 0) precision = fmt == std::chars_format::hex ? -1 : 6;
  std::string text;
  // Zero is not sent to special() here, since it has to keep the digits asked for, as in 0.00.
  if (std::isinf(value) || std::isnan(value)) {
    special(value, &fmt, text);
    return put(first, last, text);
  }
  if (fmt == std::chars_format::hex) {
    const std::string sign = std::signbit(value) ? "-" : "";
    return put(first, last, sign + hexText(std::fabs(value), precision));
  }
  const char* spec = fmt == std::chars_format::fixed        ? "%.*f"
                     : fmt == std::chars_format::scientific ? "%.*e"
                                                            : "%.*g";
  // The first call just measures, because a fixed text can run to hundreds of characters. The
  // second also writes a terminating null, which gets its own place in the string and is then
  // taken off.
  const int n = std::snprintf(nullptr, 0, spec, precision, double(value));
  if (n < 0) return {last, std::errc::value_too_large};
  text.resize(size_t(n) + 1);
  std::snprintf(text.data(), text.size(), spec, precision, double(value));
  text.pop_back();
  return put(first, last, text);
}

bool isDigit(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// Case-insensitive prefix of [p, last).
bool startsWith(const char* p, const char* last, const char* word) {
  // Setting bit 0x20 folds capitals to small letters, so word must be given in small letters.
  for (; *word; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

// On success the result points just past the number. Text that is no number gives invalid_argument
// at first, one too large or too small gives result_out_of_range past its end, and value is left
// alone in both cases. A leading plus or space counts as no number.
template <class T>
std::from_chars_result parseFloating(const char* first, const char* last, T& value,
                                     std::chars_format fmt) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (startsWith(p, last, "inf")) {
    p += startsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc{}};
  }
  if (startsWith(p, last, "nan")) {
    p += 3;
    // A nan may carry a bracketed tag, which is skipped and not used. Without the closing bracket
    // the number ends right after nan.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (isDigit(*q, false) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    // GCC's library drops the sign of a hex nan; the others keep it.
    const bool minus = negative && fmt != std::chars_format::hex;
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), minus ? T(-1) : T(1));
    return {p, std::errc{}};
  }

  const bool hex = fmt == std::chars_format::hex;
  // The sign stays out of the text and is applied to the result at the end, so -0 still gives
  // -0.0.
  const char* start = p;
  bool anyDigit = false, nonZero = false;
  auto digits = [&] {
    for (; p != last && isDigit(*p, hex); ++p) {
      anyDigit = true;
      // Remembers whether the mantissa is really zero, to tell 0e5 from a number that underflowed
      // to 0.
      nonZero |= *p != '0';
    }
  };
  digits();
  if (p != last && *p == '.') {
    ++p;
    digits();
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  const char* mantissaEnd = p;
  // general includes the scientific bit, fixed does not: as fixed, 1e5 reads as 1 and stops before
  // the e.
  const bool exponentAllowed = hex || (unsigned(fmt) & unsigned(std::chars_format::scientific));
  const char mark = hex ? 'p' : 'e';
  if (exponentAllowed && p != last && (*p | 0x20) == mark) {
    // The exponent is taken only with at least one digit, so 1e+ reads as 1 and leaves e+ to the
    // caller. Its digits are decimal for hex numbers too.
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q, false)) {
      while (q != last && isDigit(*q, false)) ++q;
      p = q;
    }
  }
  if (fmt == std::chars_format::scientific && p == mantissaEnd)
    return {first, std::errc::invalid_argument};  // scientific alone needs its exponent

  // The range need not end in a null, which the C functions need, hence the copy. The input's hex
  // form has no 0x, but strtod would read the digits as decimal without it.
  const std::string text = (hex ? "0x" : "") + std::string(start, p);
  const T parsed = parseC<T>(text.c_str());
  // 1e-400 comes back as 0 with a nonzero digit and is out of range, while 0e99 is a proper zero.
  if (std::isinf(parsed) || (parsed == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = negative ? -parsed : parsed;
  return {p, std::errc{}};
}

}  // namespace

// One overload for each type, so that a float is shortened as a float: 0.1f gives 0.1, where
// widened to double it would give 0.10000000149011612.
std::to_chars_result toChars(char* first, char* last, double value, const std::chars_format* fmt) {
  return shortestTo(first, last, value, fmt);
}
std::to_chars_result toChars(char* first, char* last, float value, const std::chars_format* fmt) {
  return shortestTo(first, last, value, fmt);
}
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt,
                             int precision) {
  return precisionTo(first, last, value, fmt, precision);
}
std::to_chars_result toChars(char* first, char* last, float value, std::chars_format fmt,
                             int precision) {
  return precisionTo(first, last, value, fmt, precision);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format fmt) {
  return parseFloating(first, last, value, fmt);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format fmt) {
  return parseFloating(first, last, value, fmt);
}

}  // namespace gi::fill
