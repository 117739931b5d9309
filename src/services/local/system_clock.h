#pragma once
// The clock of the machine the game runs on; a script may stop it at a moment of its
// choosing (`service clock`), so that what the game stamps is the same run to run.
#include <optional>

#include "services/clock.h"

namespace gi {

class SystemClock : public Clock {
 public:
  int64_t unixMs() const override;
  std::string localDateTime(int64_t unixMs) const override;
  std::string localeDateTime(int64_t unixMs) const override;
  // From now on unixMs() answers `ms`; none: the machine's clock again.
  void fix(std::optional<int64_t> ms) { fixed_ = ms; }

 private:
  std::optional<int64_t> fixed_;
};

}  // namespace gi
