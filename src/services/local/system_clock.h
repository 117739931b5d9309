#pragma once
// The clock of the machine the game runs on.
#include "services/clock.h"

namespace gi {

class SystemClock : public Clock {
 public:
  int64_t unixMs() const override;
  std::string localDateTime(int64_t unixMs) const override;
};

}  // namespace gi
