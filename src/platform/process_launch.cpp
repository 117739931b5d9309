#include "platform/process_launch.h"

#include <cerrno>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#define GI_HAVE_FORK 1
#endif

namespace gi {

bool launchDetached(const std::vector<std::string>& args) {
#ifdef GI_HAVE_FORK
  if (args.empty()) return false;
  // Everything the children touch is made before fork: after it only exec-safe calls.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  int report[2];  // the grandchild writes errno here if exec fails; a clean exec closes it
  if (::pipe2(report, O_CLOEXEC) != 0) {
    if (devNull >= 0) ::close(devNull);
    return false;
  }

  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    if (devNull >= 0) ::close(devNull);
    return false;
  }
  if (child == 0) {
    // The middle child exits at once, so the handler is adopted by init and never left a zombie.
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    if (devNull >= 0) {
      // The game's own output (automation lines) must not get the handler's chatter.
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
    }
    ::execvp(argv[0], argv.data());
    int err = errno;
    ssize_t ignored = ::write(report[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }

  ::close(report[1]);
  if (devNull >= 0) ::close(devNull);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  int err = 0;
  ssize_t n;
  while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return forked && n == 0;
#else
  (void)args;
  return false;
#endif
}

}  // namespace gi
