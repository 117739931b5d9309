#pragma once
// Watching a test's own X display.
#include <string>

namespace gi::testing {

// Blocks until a top-level window named `name` shows up on `display` (as the X server
// tells it: no polling). False when the display cannot be opened.
bool waitForWindow(const std::string& display, const std::string& name);

}  // namespace gi::testing
