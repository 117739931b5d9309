#pragma once
// Number texts shown to the player.
#include <cstdint>
#include <string>

namespace gi {

// "#,##0": whole number, commas between thousands (1234567 -> "1,234,567").
std::string formatGrouped(int64_t v);
// "#,##0" of a float: rounded to a whole number (halves away from zero), grouped.
std::string formatGrouped(float v);
// "0": rounded to a whole number (halves away from zero), no grouping.
std::string formatWhole(float v);
// "N0": like "#,##0".
inline std::string formatN0(float v) { return formatGrouped(v); }
// The float's general form: shortest digits that read back (0.5 -> "0.5", 12 -> "12").
std::string formatGeneral(float v);

}  // namespace gi
