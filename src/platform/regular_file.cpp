/*
 * Reads a whole file into memory within a size limit: the checks are made on the opened
 * descriptor, so they hold for the very file that is then read.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gi {

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<unsigned long long>(st.st_size) <= maxBytes) {
    // One more byte than the size said: a file that grew meanwhile is read to maxBytes.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t got = 0;
    bool ok = true;
    for (;;) {
      if (got == bytes.size()) {
        // The spare byte tells a full file from a longer one. With maxBytes 10, ten bytes leave
        // room and the next read returns 0; an eleventh fills the buffer and the result is none.
        if (bytes.size() > maxBytes) break;
        bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += std::size_t(n);
    }
    if (ok && got <= maxBytes) {
      bytes.resize(got);
      out = std::move(bytes);
    }
  }
  ::close(fd);
  return out;
}

}  // namespace gi
