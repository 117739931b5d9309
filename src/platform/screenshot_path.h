#pragma once
// Names for screenshots taken in the window: by local time, never over an older one.
#include <ctime>
#include <string>

namespace gi {

// dir/screenshot-YYYYmmdd-HHMMSS.png, or with -2, -3, ... when that file exists.
std::string screenshotPath(const std::string& dir, std::time_t when);

}  // namespace gi
