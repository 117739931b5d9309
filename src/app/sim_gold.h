#pragma once
// Gold a simulated player earns, and how much of it duplicate helmets paid. The record
// holds only the balance, and a frame can both pay a kill and buy a level, so each
// frame's purchases (the levels and ranks bought, read off the record at their prices)
// are added back to the balance's change. A duplicate's compensation is the grade's
// amount of the helmet the draw's result shows.
#include <array>
#include <cstdint>

#include "state/user_info.h"

namespace gi {

class SimWorld;

class SimGoldLedger {
 public:
  // Compares the record with the frame before.
  void frame(SimWorld& w);
  int64_t earned() const { return earned_; }
  int64_t fromDuplicates() const { return duplicates_; }

 private:
  bool started_ = false;
  int64_t gold_ = 0;
  std::array<int64_t, 3> tracks_{};  // _inc, _pro, _per
  int32_t rank_ = 0;
  int32_t tickets_ = 0;
  decltype(userInfo::Helmet) helmets_{};
  int64_t earned_ = 0;
  int64_t duplicates_ = 0;
};

}  // namespace gi
