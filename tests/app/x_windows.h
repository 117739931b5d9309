#pragma once
// Watching a test's own X display.
#include <chrono>
#include <string>

#include "support/wait_limit.h"

namespace gi::testing {

// Waits until a top-level window named `name` shows up on `display` (as the X server
// tells it: no polling). False when the display cannot be opened or no such window came
// within `limit`.
bool waitForWindow(const std::string& display, const std::string& name,
                   std::chrono::milliseconds limit = test::kWaitLimit);

}  // namespace gi::testing
