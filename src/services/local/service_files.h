#pragma once
// File helpers for the local services: every write goes to a temporary file
// that is renamed over the target, so a crash leaves the old or the new copy,
// never half of one.
#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gi::svcfile {

using Log = std::function<void(const std::string&)>;

// Whole file, or nullopt when it does not exist or cannot be read.
std::optional<std::string> read(const std::string& path);
bool writeAtomic(const std::string& path, const std::string& bytes);
bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
bool makeDirs(const std::string& dir);
bool exists(const std::string& path);

// Moves a damaged file aside ("x.json" -> "x.json.damaged", then ".damaged-2", ...) and
// logs why; returns the name it was kept under (empty if it could not be moved).
std::string quarantine(const std::string& path, const std::string& reason, const Log& log);

// Reads a JSON object from `path`. Missing file: nullopt, nothing logged.
// A file that is not a JSON object is quarantined and nullopt returned.
std::optional<rapidjson::Document> loadObject(const std::string& path, const Log& log);

// Compact JSON text of a document.
std::string toText(const rapidjson::Value& v);

}  // namespace gi::svcfile
