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
RunResult runGame(const std::string& dataDir, const std::string& script, unsigned long seed = 7,
                  const std::vector<std::string>& extra = {});
// The same, run in the folder `workDir` (relative paths of the script are taken from there).
RunResult runGameIn(const std::string& workDir, const std::string& dataDir,
                    const std::string& script, unsigned long seed = 7);
// goldiron with exactly these arguments (no script on standard input).
RunResult runGameArgs(const std::vector<std::string>& args);

std::string readFile(const std::string& path);

// Starts goldiron headless on a script file in the background; returns its process id.
int startGameProcess(const std::string& dataDir, const std::string& scriptPath);

}  // namespace gi::testing
