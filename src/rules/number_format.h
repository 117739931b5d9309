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
// The float's general form: shortest digits that read back (0.5 -> "0.5", 12 -> "12").
// Exponent form past max(9, digit count) integer digits or below 0.0001:
// 1e9 -> "1E+09", 1.5e10 -> "1.5E+10", 0.00001 -> "1E-05". -0 shows "0".
std::string formatGeneral(float v);

}  // namespace gi
