/*
 * Names a screenshot after the local time and probes the disk until the name is free.
 */
#include "platform/screenshot_path.h"

#include <filesystem>

namespace gi {

std::string screenshotPath(const std::string& dir, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = (dir.empty() ? std::string(".") : dir) + "/screenshot-" + stamp;
  std::string path = base + ".png";
  std::error_code ec;
  // An error makes exists return false, which ends the loop.
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path = base + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace gi
