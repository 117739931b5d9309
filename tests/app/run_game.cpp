/*
 * Starts the goldiron binary as a child process and hands its exit code and printed text back to
 * the tests. Runs that are waited for to their end go through spawn, which feeds standard input
 * from a file and collects both output streams in files. startGame leaves the child running on
 * three pipes instead. Its caller reads with readLine while the game plays and must finish with
 * waitExit, which waits for the child and closes the pipe ends.
 */
#include "run_game.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/wait_limit.h"

namespace gi::testing {
namespace {

// Output goes to files, not pipes, so a child that prints a lot cannot block while the parent does
// nothing but wait. Exit code 126 means the working folder could not be entered, and 127 that the
// binary could not be started.
RunResult spawn(const std::vector<std::string>& args, const std::string& input,
                const std::string& workDir = {}, void (*inChild)() = nullptr) {
  namespace fs = std::filesystem;
  std::string dir = makeTempDir("gi-run");
  std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
  // The unnamed stream is closed at the end of this statement, so the whole script is on disk
  // before the child opens it.
  std::ofstream(in) << input;
  pid_t pid = fork();
  if (pid == 0) {
    int fi = open(in.c_str(), O_RDONLY);
    int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fi, 0);
    dup2(fo, 1);
    dup2(fe, 2);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    // Runs after the redirects and before execv, so what it changes in the process, such as a
    // resource limit, holds for the game and not for the test.
    if (inChild) inChild();
    std::vector<char*> argv;
    std::string bin = GOLDIRON_BINARY;
    argv.push_back(bin.data());
    // execv wants writable char pointers, and `args` is const. The copy owns the characters and
    // has to live until the call.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    _exit(127);
  }
  const std::optional<int> status = test::waitForChild(pid);
  RunResult r;
  // An empty status means the wait limit passed. The output is still read, so the failure below
  // can show how far the run got.
  r.exitCode = status ? test::exitCodeOf(*status) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  if (!status)
    ADD_FAILURE() << "goldiron had not ended " << test::kWaitLimit.count()
                  << " s after it started; killed it. It printed:\n"
                  << r.out << r.err;
  fs::remove_all(dir);
  return r;
}

}  // namespace

std::string makeTempDir(const std::string& prefix) {
  // mkdtemp writes the chosen name over the six X characters in place, so the path needs a buffer
  // of its own. On failure the result is an empty string.
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  char* made = mkdtemp(tmpl.data());
  return made ? std::string(made) : std::string();
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

RunResult runGame(const std::string& dataDir, const std::string& script, unsigned long seed,
                  const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--headless", "--data-dir", dataDir, "--seed",
                                   std::to_string(seed), "--script", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return spawn(args, script);
}

RunResult runGameAfter(void (*inChild)(), const std::string& dataDir, const std::string& script,
                       unsigned long seed) {
  return spawn({"--headless", "--data-dir", dataDir, "--seed", std::to_string(seed), "--script", "-"},
               script, {}, inChild);
}

RunResult runGameIn(const std::string& workDir, const std::string& dataDir,
                    const std::string& script, unsigned long seed) {
  return spawn({"--headless", "--data-dir", dataDir, "--seed", std::to_string(seed), "--script", "-"},
               script, workDir);
}

RunningGame startGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // A child that kept this write end of its own input open would never see that input end.
    close(in[1]);
    close(out[0]);
    close(err[0]);
    // "NAME=value" sets, a bare "NAME" removes.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::string bin = GOLDIRON_BINARY;
    std::vector<std::string> copy = args;
    std::vector<char*> argv{bin.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  // With the parent's copies of the write ends closed, a read gives end of file once the child is
  // gone.
  close(out[1]);
  close(err[1]);
  return {pid, in[1], out[0], err[0]};
}

std::string readLine(int fd) {
  std::string line;
  char c;
  for (;;) {
    if (!test::readableWithin(fd)) {
      ADD_FAILURE() << "no line came in " << test::kWaitLimit.count() << " s; so far: " << line;
      return line;
    }
    // Reads byte by byte because nothing is kept between calls: a larger read could take part of
    // the next line and lose it.
    if (read(fd, &c, 1) != 1 || c == '\n') return line;
    line += c;
  }
}

int waitExit(RunningGame& game) {
  const std::optional<int> status = test::waitForChild(game.pid);
  // The pipes are closed after the wait, so a game that still prints while ending does not write
  // to a closed pipe.
  close(game.in);
  close(game.out);
  close(game.err);
  if (!status) {
    ADD_FAILURE() << "goldiron had not ended " << test::kWaitLimit.count()
                  << " s after it was waited for; killed it";
    return -2;
  }
  return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

RunResult runGameArgs(const std::vector<std::string>& args) { return spawn(args, ""); }

}  // namespace gi::testing
