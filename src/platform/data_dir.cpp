/*
 * Picks the folder for saved data and creates it. resolveDataDir joins the two steps: dataDirPath
 * chooses by order of preference (flag, XDG_DATA_HOME, HOME) without touching the disk, and
 * makeDataDir then creates what is missing. An empty path stands for failure between them.
 */
#include "platform/data_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gi {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool nonEmpty(const char* s) { return s && *s; }

}  // namespace

std::string dataDirPath(const char* flagValue, const char* xdgDataHome, const char* home,
                        std::string* error) {
  if (flagValue) {
    // A flag given without a value is an error and does not fall back to the environment.
    if (!*flagValue) {
      setError(error, "--data-dir needs a folder");
      return {};
    }
    return flagValue;
  }
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (nonEmpty(xdgDataHome) && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/goldiron";
  if (nonEmpty(home)) return std::string(home) + "/.local/share/goldiron";
  setError(error, "cannot find a data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
  return {};
}

bool makeDataDir(const std::string& path, std::string* error) {
  if (path.empty()) {
    setError(error, "empty data folder path");
    return false;
  }
  // Walk the components so missing parents get the same private mode.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    // Stops at each slash and at the end: "/a/b" tries "/a", then "/a/b".
    if (pos != path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    // Doubled or trailing slashes add no component of their own.
    if (part.empty() || part.back() == '/') continue;
    if (::mkdir(part.c_str(), 0700) == 0) continue;
    // Copied at once, because stat may overwrite errno before the message is built.
    int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(part.c_str(), &st) == 0) {
      // A folder that already exists is accepted and keeps its mode.
      if (S_ISDIR(st.st_mode)) continue;
      setError(error, "cannot create data folder " + path + ": " + part + " is not a folder");
      return false;
    }
    setError(error, "cannot create data folder " + path + ": " + part + ": " + std::strerror(err));
    return false;
  }
  return true;
}

std::optional<std::string> resolveDataDir(const std::optional<std::string>& flagValue,
                                          std::string* error) {
  std::string path = dataDirPath(flagValue ? flagValue->c_str() : nullptr,
                                 std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
  if (path.empty() || !makeDataDir(path, error)) return std::nullopt;
  return path;
}

}  // namespace gi
