#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gi {

namespace {

// flock, not fcntl locks: those are per process and vanish when any descriptor of the
// file is closed, so a second open in the same process would steal them. 0, or errno.
int lockNow(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& dataDir,
                                                    std::string* error) {
  const std::string path = dataDir + "/" + kFileName;
  auto fail = [&](int* fds, std::string why) -> std::unique_ptr<InstanceLock> {
    for (int i = 0; i < 2; ++i)
      if (fds[i] >= 0) ::close(fds[i]);
    if (error) *error = std::move(why);
    return nullptr;
  };
  const std::string busy = "another goldiron is already running with data folder " + dataDir;
  int fds[2] = {::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), -1};
  if (fds[0] < 0) return fail(fds, "cannot open lock file " + path + ": " + std::strerror(errno));
  if (int err = lockNow(fds[0])) {
    if (err == EWOULDBLOCK) return fail(fds, busy);
    // A file system that cannot lock a folder (some network ones): the file's lock alone.
    ::close(fds[0]);
    fds[0] = -1;
  }
  // The file is never followed where a link points; the folder's lock does not need it.
  fds[1] = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fds[1] < 0 && fds[0] < 0)
    return fail(fds, "cannot open lock file " + path + ": " + std::strerror(errno));
  if (fds[1] >= 0) {
    if (int err = lockNow(fds[1])) {
      if (err == EWOULDBLOCK) return fail(fds, busy);
      if (fds[0] < 0) return fail(fds, "cannot lock " + path + ": " + std::strerror(err));
      ::close(fds[1]);
      fds[1] = -1;
    }
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fds[0], fds[1]));
}

InstanceLock::~InstanceLock() {
  if (fileFd_ >= 0) ::close(fileFd_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace gi
