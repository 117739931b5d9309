#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define GI_HAVE_FSYNC 1
#endif

namespace gi {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

#ifdef GI_HAVE_FSYNC
bool writeAndSync(const std::string& path, const char* data, std::size_t size,
                  std::string* error) {
  // Whatever has the name (a killed write's leftover, a planted link) goes, and the file is
  // made anew: never opened through a link, which would write wherever it points.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(error, "cannot remove " + path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, "cannot create " + path);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(error, "cannot write " + path);
      ::close(fd);
      return false;
    }
    done += std::size_t(n);
  }
  // The rename that follows is only safe once the new bytes are on the disk.
  if (::fsync(fd) != 0) {
    fail(error, "cannot sync " + path);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) return fail(error, "cannot close " + path);
  return true;
}

bool syncFolder(const std::string& path, std::string* error) {
  // Built as a path, not by assigning "." to a string: GCC 12 at -O2 reports a false
  // -Wrestrict on that assignment.
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = fs::path(".");
  const std::string dir = folder.string();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(error, "cannot open the folder " + dir);
  int rc = ::fsync(fd);
  // Some file systems cannot sync a folder at all; their renames are as durable as they get.
  bool ok = rc == 0 || errno == EINVAL || errno == ENOTSUP;
  if (!ok) fail(error, "cannot sync the folder " + dir);
  ::close(fd);
  return ok;
}
#else
bool writeAndSync(const std::string& path, const char* data, std::size_t size,
                  std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, std::streamsize(size));
  out.flush();
  if (!out) return fail(error, "cannot write " + path);
  return true;
}
bool syncFolder(const std::string&, std::string*) { return true; }
#endif

}  // namespace

std::string atomicTempPath(const std::string& path) { return path + ".tmp"; }

bool writeFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error) {
  const std::string tmp = atomicTempPath(path);
  if (!writeAndSync(tmp, static_cast<const char*>(data), size, error)) {
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    fail(error, "cannot rename " + tmp + " to " + path);
    std::remove(tmp.c_str());
    return false;
  }
  return syncFolder(path, error);
}

}  // namespace gi
