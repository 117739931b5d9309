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
  int32_t level = 0;        // as shown: userLv + 1 (51: LV.MAX)
  int32_t rank = 0;         // promotionLv
  int32_t bosses = 0;       // normal and machine bosses beaten
  int64_t gold = 0;
  int64_t goldiron = 0;
  int64_t damage = 0;       // a normal hit
  double killsPerMinute = 0;  // over the hour before
  int64_t kills = 0;        // tMonster, for the next row's rate
  // Where the player stands, for reading a curve (CSV only).
  int32_t normalBosses = 0, machineBosses = 0;
  int32_t dungeon = 0;      // stagetype: 0 normal, 1 machine
  int32_t monster = 0;      // monster level shown in the dungeon played
  int64_t inc = 0, pro = 0, per = 0;  // reinforcement levels
  int32_t pets[3] = {0, 0, 0};
  int64_t points = 0;       // promotion points toward the next rank
  int32_t helmet = 0;       // helmet worn
  // Gold gained since the row before (kills, pets, duplicates), and the duplicates' part;
  // the running totals they are taken from.
  int64_t goldEarned = 0, goldFromDuplicates = 0;
  int64_t earnedTotal = 0, duplicatesTotal = 0;
};

// The gold gained from the start of the run (see sim_gold.h).
struct SimGoldTotals {
  int64_t earned = 0;
  int64_t fromDuplicates = 0;
};

SimRow sampleRow(const Manager& m, double hour, const SimRow* previous, SimGoldTotals gold);

std::string formatTable(const std::vector<SimRow>& rows);
std::string formatCsv(const std::vector<SimRow>& rows);

}  // namespace gi
