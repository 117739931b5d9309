// A window start that fails says why in a box as well as in the log; a headless one
// only logs, and without a display the log line is all there is.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_game.h"
#include "x_windows.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server of its own for the test; Xvfb tells its display number once it is ready.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ready[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "720x1280x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    display_ = ":" + readLine(ready[0]);
    close(ready[0]);
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (!test::waitForChild(pid_)) ADD_FAILURE() << "Xvfb did not end on SIGTERM; killed it";
    }
  }
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class WindowStart : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("gi-start");
    std::ofstream(dir_ + "/prefs.sqlite3") << std::string(20000, 'x');  // not a database
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(WindowStart, AFailedStartShowsItsReasonInABox) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "needs the package xvfb";
  VirtualDisplay x;
  ASSERT_NE(x.name(), ":");
  const std::string display = "DISPLAY=" + x.name();

  // Headless never waits on a box, display or not.
  RunningGame headless = startGame({"--headless", "--data-dir", dir_, "--script", "-"}, {display});
  EXPECT_NE(readLine(headless.err).find("is damaged"), std::string::npos);
  EXPECT_EQ(waitExit(headless), 1);

  RunningGame game = startGame({"--data-dir", dir_}, {display});
  EXPECT_NE(readLine(game.err).find("error: the preference store"), std::string::npos);
  const bool shown = waitForWindow(x.name(), "goldiron");
  kill(game.pid, SIGKILL);
  if (!shown) {
    std::string rest, line;
    while (!(line = readLine(game.err)).empty()) rest += line + "\n";
    ADD_FAILURE() << "no box on the display within " << test::kWaitLimit.count()
                  << " s; the game said:\n"
                  << rest;
  }
  waitExit(game);
}

TEST(WindowWait, AWindowThatNeverComesEndsTheWaitAtItsDeadline) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "needs the package xvfb";
  VirtualDisplay x;
  ASSERT_NE(x.name(), ":");
  EXPECT_FALSE(waitForWindow(x.name(), "goldiron", std::chrono::milliseconds(100)));
}

// Nothing else on the screen either: no message box's or display library's complaints.
TEST_F(WindowStart, WithoutADisplayTheLogLineIsAllAndTheStartEndsAtOnce) {
  struct Case {
    std::string dataDir;
    const char* line;
  };
  const Case cases[] = {
      {dir_, "error: the preference store"},
      {dir_ + "/fresh", "error: no display to open a window on"},
  };
  for (const Case& c : cases) {
    RunningGame game = startGame({"--data-dir", c.dataDir},
                                 {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"});
    std::vector<std::string> lines;
    for (std::string line; !(line = readLine(game.err)).empty();) lines.push_back(line);
    EXPECT_EQ(waitExit(game), 1);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
  }
}

}  // namespace
}  // namespace gi::testing
