/*
 * Puts a record's text into a new file named with the UTC time and never overwrites an existing
 * one. A failed open, write or close comes back as an empty path.
 */
#include "state/record_keep.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace gi {

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::string writeKeepFile(const std::string& dir, const std::string& stem,
                          const std::string& text) {
  if (dir.empty()) return {};
  const std::string base = dir + "/" + stem + "-" + utcStamp();
  for (int n = 1; n < 1000; ++n) {
    std::string path = base;
    if (n > 1) path.append("-").append(std::to_string(n));
    path.append(".json");
    std::FILE* f = std::fopen(path.c_str(), "wbx");  // x: fails if the file exists
    if (!f) {
      // A second keep in the same second finds the name taken and tries stem-time-2.json.
      if (errno == EEXIST) continue;
      return {};
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may reach the disk only on closing, so a failed close also counts as a failed
    // write.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) return path;
    std::remove(path.c_str());
    return {};
  }
  return {};
}

}  // namespace gi
