/*
 * Reads, replaces and sets aside whole files, and turns JSON files into documents and back. Both
 * writeAtomic overloads go through writeAtomicRaw, which has writeAll fill a temporary file and
 * then renames it over the target. loadObject builds on read and hands text that is not a JSON
 * object to quarantine, which tries to move the file away and so free its path for a new one.
 */
#include "services/service_files.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define GI_HAVE_FSYNC 1
#endif

namespace gi::svcfile {

namespace fs = std::filesystem;

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file counts as read: copying nothing sets the fail bit on ss, not the bad bit on in,
  // so the caller gets an empty string and not nullopt.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

namespace {

bool writeAll(const std::string& path, const char* data, size_t size) {
#ifdef GI_HAVE_FSYNC
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // write may take fewer bytes than asked, so each turn goes on from done. EINTR means a signal
  // came before any byte was taken, and the same piece is tried again.
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    done += size_t(n);
  }
  // The rename that follows is only crash-safe once the new bytes are on disk.
  bool ok = ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even after a failed fsync; its own error
  // also makes the write fail.
  ok = ::close(fd) == 0 && ok;
  return ok;
#else
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, std::streamsize(size));
  out.flush();
  return bool(out);
#endif
}

bool writeAtomicRaw(const std::string& path, const char* data, size_t size) {
  // Placed beside the target so that the rename stays within one directory. A leftover from an
  // interrupted write is truncated by the next one.
  std::string tmp = path + ".tmp";
  if (!writeAll(tmp, data, size)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace

bool writeAtomic(const std::string& path, const std::string& bytes) {
  return writeAtomicRaw(path, bytes.data(), bytes.size());
}

bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeAtomicRaw(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool makeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories returns false for a directory that already exists, so the answer comes from
  // looking at the path afterwards.
  return fs::is_directory(dir, ec);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string quarantine(const std::string& path, const std::string& reason, const Log& log) {
  std::string kept = path + ".damaged";
  // Takes the first free name so that earlier damaged copies survive; the search ends at
  // ".damaged-999".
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
  doc.Parse(text->data(), text->size());
  // A zero-length file passes read but fails to parse, so it is quarantined like any other broken
  // text.
  if (doc.HasParseError()) {
    quarantine(path,
               std::string("not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                   " at byte " + std::to_string(doc.GetErrorOffset()),
               log);
    return std::nullopt;
  }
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
