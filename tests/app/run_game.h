#pragma once
// Runs the goldiron program headless on a script and collects what it printed.
#include <string>
#include <vector>

namespace gi::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A fresh, empty folder under the system's temp folder; removed by the caller if wanted.
std::string makeTempDir(const std::string& prefix);

// goldiron --headless --data-dir DIR --seed SEED --script - < script, plus extra arguments.
// A run still going after the tests' wait limit is killed and fails the test.
RunResult runGame(const std::string& dataDir, const std::string& script, unsigned long seed = 7,
                  const std::vector<std::string>& extra = {});
// The same, run in the folder `workDir` (relative paths of the script are taken from there).
RunResult runGameIn(const std::string& workDir, const std::string& dataDir,
                    const std::string& script, unsigned long seed = 7);
// The same, with `inChild` run in the new process just before the program starts.
RunResult runGameAfter(void (*inChild)(), const std::string& dataDir, const std::string& script,
                       unsigned long seed = 7);
// goldiron with exactly these arguments (no script on standard input).
RunResult runGameArgs(const std::vector<std::string>& args);

std::string readFile(const std::string& path);

// A goldiron started in the background with its output on pipes.
struct RunningGame {
  int pid = -1;
  int in = -1;   // its standard input
  int out = -1;  // its standard output
  int err = -1;  // its standard error
};
// goldiron with these arguments and these changes to the environment ("NAME=value" sets,
// "NAME" removes).
RunningGame startGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// The next line `fd` gives (without its newline); empty at its end. Waits for it up to the
// tests' limit, then fails the test.
std::string readLine(int fd);
// Waits for the game to end: its exit code, or -1 when a signal killed it; past the tests'
// limit, the test fails, the game is killed and the result is -2.
int waitExit(RunningGame& game);


}  // namespace gi::testing
