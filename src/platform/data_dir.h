#pragma once
// Where the game keeps its files: one folder per player profile.
#include <optional>
#include <string>
#include <string_view>

namespace gi {

// The folder's path, without touching the disk: the --data-dir value when given,
// else $XDG_DATA_HOME/goldiron (only when set to an absolute path), else
// $HOME/.local/share/goldiron. Null arguments mean unset. Empty result + error when
// nothing names a folder.
std::string dataDirPath(const char* flagValue, const char* xdgDataHome, const char* home,
                        std::string* error);

// Creates the folder and any missing parents with mode 0700; true if it exists afterwards.
bool makeDataDir(const std::string& path, std::string* error);

// Both steps with the process's environment.
std::optional<std::string> resolveDataDir(const std::optional<std::string>& flagValue,
                                          std::string* error);

}  // namespace gi
