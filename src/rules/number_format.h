#pragma once
// Number texts shown to the player.
#include <cstdint>
#include <string>

namespace gi {

// "#,##0": whole number, commas between thousands (1234567 -> "1,234,567").
std::string formatGrouped(int64_t v);
// Levels and counters (int32) would otherwise be ambiguous between the int64 and float forms.
inline std::string formatGrouped(int32_t v) { return formatGrouped(static_cast<int64_t>(v)); }
// "#,##0" of a float: rounded to a whole number (halves away from zero, on the
// float's exact value), grouped; large floats show their exact integer digits.
// A value that rounds to zero shows "0", never "-0". NaN and infinities show as
// "NaN", "Infinity", "-Infinity" (all float formats).
std::string formatGrouped(float v);
// "0": rounded to a whole number (halves away from zero), no grouping.
std::string formatWhole(float v);
// "N0": like "#,##0".
inline std::string formatN0(float v) { return formatGrouped(v); }
// The two ways the player may read amounts (gold, damage, prices, hit points): the
// grouped digits, or Korean myriad units, which the settings offer.
enum class NumberStyle { Grouped, Myriads };

// Korean myriad units (만 10^4, 억 10^8, 조 10^12, 경 10^16): below 10,000 the plain digits;
// above, the highest unit and the one below it when that is not zero, the rest dropped
// (123456789 -> "1억 2345만", 10^12 -> "1조", 100006789 -> "1억"). Negatives take "-".
std::string formatMyriads(int64_t v);
// An amount in `style`. A float past what an int64 holds (and NaN, infinities) keeps the
// grouped form.
std::string formatAmount(int64_t v, NumberStyle style);
std::string formatAmount(float v, NumberStyle style);

// What a count-down button shows for `seconds` left (less than 0 reads as 0). Below a day,
// the whole seconds: Seconds "N 초" (plain digits), Plain "N" ("#,##0"). A day or more,
// which only a record edited by hand holds, counts whole days ("N일", "9,999일+" past
// that), so that the label still fits its button.
enum class CountdownStyle { Seconds, Plain };
std::string formatCountdown(float seconds, CountdownStyle style);

// The float's general form: shortest digits that read back (0.5 -> "0.5", 12 -> "12").
// Exponent form past max(9, digit count) integer digits or below 0.0001:
// 1e9 -> "1E+09", 1.5e10 -> "1.5E+10", 0.00001 -> "1E-05". -0 shows "0".
std::string formatGeneral(float v);

}  // namespace gi
