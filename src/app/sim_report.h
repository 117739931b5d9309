#pragma once
// What a simulation shows: one row an hour of game time, as a table, a CSV file and a
// plot of the curves.
#include <cstdint>
#include <string>
#include <vector>

namespace gi {

class Manager;

struct SimRow {
  double hour = 0;
  int32_t level = 0;        // as shown: userLv + 1
  int32_t rank = 0;         // promotionLv
  int32_t bosses = 0;       // normal and machine bosses beaten
  int64_t gold = 0;
  int64_t goldiron = 0;
  int64_t damage = 0;       // a normal hit
  double killsPerMinute = 0;  // over the hour before
  int64_t kills = 0;        // tMonster, for the next row's rate
};

SimRow sampleRow(const Manager& m, double hour, const SimRow* previous);

std::string formatTable(const std::vector<SimRow>& rows);
std::string formatCsv(const std::vector<SimRow>& rows);

}  // namespace gi
