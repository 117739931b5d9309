/*
 * Reads and replaces whole files for the local services and loads their JSON settings and records.
 * Expected file trouble comes back as an empty optional, false or an empty string, using the
 * error_code forms of the filesystem calls. loadObject() builds on read() and hands content it
 * cannot use to quarantine(), so the caller can start afresh while the bad bytes stay available
 * under another name.
 */
#include "services/local/service_files.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace gi::svcfile {

namespace fs = std::filesystem;

std::optional<std::string> read(const std::string& path) {
  // 64u << 20 is 67,108,864 bytes, the limit handed to the reader.
  constexpr std::size_t kMaxBytes = 64u << 20;  // far past any profile or saved game
  return readRegularFile(path, kMaxBytes);
}

bool writeAtomic(const std::string& path, const std::string& bytes) {
  return writeFileAtomic(path, bytes.data(), bytes.size());
}

bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeFileAtomic(path, bytes.data(), bytes.size());
}

bool makeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Asks whether the directory is there, because create_directories also returns false when it
  // already existed.
  return fs::is_directory(dir, ec);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string quarantine(const std::string& path, const std::string& reason, const Log& log) {
  std::string kept = path + ".damaged";
  // With x.json.damaged and x.json.damaged-2 present the name becomes x.json.damaged-3; the bound
  // ends the search at -999.
  for (int i = 2; exists(kept) && i < 1000; ++i) kept = path + ".damaged-" + std::to_string(i);
  std::error_code ec;
  fs::rename(path, kept, ec);
  std::string file = fs::path(path).filename().string();
  if (ec) {
    if (log)
      log("game service: " + file + " is damaged (" + reason + ") and could not be moved aside (" +
          ec.message() + "); starting it afresh");
    return {};
  }
  if (log)
    log("game service: " + file + " is damaged (" + reason + "); kept as " +
        fs::path(kept).filename().string() + ", starting it afresh");
  return kept;
}

std::optional<rapidjson::Document> loadObject(const std::string& path, const Log& log) {
  auto text = read(path);
  if (!text) return std::nullopt;
  rapidjson::Document doc;
  // Parse copies the strings into the document, so the result stays valid after `text` is gone.
  doc.Parse(text->data(), text->size());
  if (doc.HasParseError()) {
    quarantine(path,
               std::string("not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                   " at byte " + std::to_string(doc.GetErrorOffset()),
               log);
    return std::nullopt;
  }
  // Text such as [1,2] parses without error but has no members to look up.
  if (!doc.IsObject()) {
    quarantine(path, "not a JSON object", log);
    return std::nullopt;
  }
  return doc;
}

std::string toText(const rapidjson::Value& v) {
  rapidjson::StringBuffer buf;
  rapidjson::Writer<rapidjson::StringBuffer> w(buf);
  v.Accept(w);
  return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace gi::svcfile
