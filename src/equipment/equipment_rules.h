#pragma once
// Which equipment a record owns, and the helmet draw's grades: one table from which the
// roll, the helmet numbers, the compensation and the slot frames' bands are all read.
#include <array>
#include <cstdint>

#include "state/user_info.h"

namespace gi::equipment {

// Helmets 1..kHelmetCount in grades of kPerGrade (entry 0 of the record's list is the bare look).
inline constexpr int32_t kHelmetCount = int32_t(std::tuple_size_v<decltype(userInfo::Helmet)>) - 1;
inline constexpr int32_t kPerGrade = 5;
inline constexpr int kBands = 5;
// The draw rolls an integer in [0, kDrawOutcomes).
inline constexpr int kDrawOutcomes = 101;

struct HelmetGrade {
  const char* routine;  // the grade routine's name
  const char* title;    // as the player reads it
  int rollLo, rollHi;   // inclusive
  int32_t first;        // first of its kPerGrade helmet numbers
  int64_t compensation; // gold paid for a duplicate
  int band;             // frame band: 0 for the lowest grade
};

// In roll order: the rarest grade takes the lowest roll.
inline constexpr std::array<HelmetGrade, 5> kGrades = {{
    {"artifacts", "아티팩트", 0, 0, 21, 5'000'000, 4},
    {"legend", "레전드", 1, 3, 16, 4'000'000, 3},
    {"unique", "유니크", 4, 9, 11, 3'000'000, 2},
    {"rare", "레어", 10, 24, 6, 2'000'000, 1},
    {"magic", "매직", 25, 100, 1, 1'000'000, 0},
}};

// The grade a roll in [0, kDrawOutcomes) falls in; rolls outside count as the nearest end.
const HelmetGrade& gradeForRoll(int roll);
// The grade of helmet number n (1..kHelmetCount); numbers outside count as the nearest end.
const HelmetGrade& gradeOfHelmet(int32_t n);

// The frame band of the slot at list position p when each band holds `perBand` slots.
inline int bandOfPosition(int p, int perBand) {
  const int b = p < 0 ? 0 : p / perBand;
  return b < kBands - 1 ? b : kBands - 1;
}

// Ownership by kind. A number the record cannot hold is not owned.
bool helmetOwned(const userInfo& u, int32_t n);
bool weaponAvailable(const userInfo& u, int32_t n);
bool capeAvailable(const userInfo& u, int32_t n);

}  // namespace gi::equipment
