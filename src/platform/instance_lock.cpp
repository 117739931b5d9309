#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gi {

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& dataDir,
                                                    std::string* error) {
  std::string path = dataDir + "/" + kFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock, not fcntl locks: those are per process and vanish when any descriptor
  // of the file is closed, so a second open in the same process would steal them.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EINTR) continue;
    ::close(fd);
    if (error) {
      if (err == EWOULDBLOCK)
        *error = "another goldiron is already running with data folder " + dataDir;
      else
        *error = "cannot lock " + path + ": " + std::strerror(err);
    }
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(fd_); }

}  // namespace gi
