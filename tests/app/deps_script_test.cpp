// scripts/deps.sh as a newcomer meets it: with root, with a sudo that works without
// asking, and without either, where it says in one message of ours what to install; the
// scripts that source it ask for everything they need at once, before building anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A PATH of stand-ins: no real sudo, apt-get, dpkg-query or build tool is reached. What
// apt-get and the build tools are asked to do is written to `calls`.
class ScriptSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("gi-deps");
    bin_ = dir_ + "/bin";
    fs::create_directories(bin_);
    for (const char* tool : {"grep", "cat", "env", "dirname", "mktemp", "rm"})
      fs::create_symlink(fs::path("/usr/bin") / tool, bin_ + "/" + tool);
    fs::create_symlink("/bin/bash", bin_ + "/bash");  // for the scripts' #!/usr/bin/env bash
    installed(false);
    uid("1000");
    // An installing apt-get brings the command of the package pkg-d.
    stub("apt-get", "echo \"apt-get $*\" >> '" + dir_ + "/calls'\n"
                    "[ \"$1\" = install ] && printf '#!/bin/bash\\n' > '" + bin_ + "/need-cmd' && "
                    "chmod +x '" + bin_ + "/need-cmd'\nexit 0");
    for (const char* tool : {"cmake", "ctest", "nproc"})
      stub(tool, std::string("echo \"") + tool + " $*\" >> '" + dir_ + "/calls'");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void stub(const std::string& name, const std::string& body) {
    const std::string path = bin_ + "/" + name;
    std::ofstream(path) << "#!/bin/bash\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  void installed(bool all) {
    stub("dpkg-query", all ? "echo -n 'install ok installed'" : "exit 1");
  }
  void uid(const std::string& id) { stub("id", "echo " + id); }
  void sudo(const std::string& kind) {
    if (kind == "password")
      stub("sudo", "echo 'sudo: a password is required' >&2; exit 1");
    else if (kind == "free")
      stub("sudo", "[ \"$1\" = -n ] && shift; \"$@\"");
  }
  // Runs `command` in the sources with only the stand-ins on the PATH (and outside the
  // table of times of a scripts/test that runs these tests).
  int run(const std::string& command) {
    const std::string cmd = "cd '" + std::string(GOLDIRON_SOURCE_DIR) +
                            "' && /usr/bin/env -u GOLDIRON_PHASES -u GOLDIRON_JOBS PATH='" + bin_ +
                            "' /bin/bash -c '" + command + "' >'" + dir_ + "/out' 2>&1";
    const int status = std::system(cmd.c_str());
    out_ = readFile(dir_ + "/out");
    calls_ = readFile(dir_ + "/calls");
    return status;
  }
  // The base packages pkg-a and pkg-b, pkg-c for a command that is there and pkg-d for one
  // that is not.
  int installDeps() {
    stub("have-cmd", "exit 0");
    return run(". scripts/deps.sh; GOLDIRON_PACKAGES=\"pkg-a pkg-b\"; "
               "goldiron_install_deps have-cmd:pkg-c need-cmd:pkg-d pkg-b");
  }
  std::string dir_, bin_, out_, calls_;
};

struct RightsCase {
  const char* name;
  const char* uid;   // what `id -u` says
  const char* sudo;  // "none", "password" (asks for one) or "free" (runs the command)
  bool installs;
};

void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.name; }

class DepsScript : public ScriptSandbox, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(DepsScript, InstallsOrSaysWhatToInstall) {
  uid(GetParam().uid);
  sudo(GetParam().sudo);
  const int status = installDeps();
  if (GetParam().installs) {
    EXPECT_EQ(status, 0) << out_;
    EXPECT_NE(calls_.find("apt-get install -y --no-install-recommends --no-remove pkg-a pkg-b pkg-d\n"),
              std::string::npos)
        << calls_;
  } else {
    EXPECT_NE(status, 0) << out_;
    EXPECT_EQ(calls_, "") << "nothing is tried without the rights";
    EXPECT_NE(out_.find("needs these Debian packages, which are not installed: pkg-a pkg-b pkg-d\n"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("not on the PATH: need-cmd from pkg-d)"), std::string::npos) << out_;
    EXPECT_NE(out_.find("apt-get install -y --no-install-recommends pkg-a pkg-b pkg-d\n"),
              std::string::npos)
        << out_;
    EXPECT_EQ(out_.find("sudo:"), std::string::npos) << "sudo's own failures are not shown:\n" << out_;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DepsScript,
                         ::testing::Values(RightsCase{"Root", "0", "none", true},
                                           RightsCase{"SudoWithoutPassword", "1000", "free", true},
                                           RightsCase{"SudoAsksForAPassword", "1000", "password", false},
                                           RightsCase{"NoSudo", "1000", "none", false}),
                         [](const ::testing::TestParamInfo<RightsCase>& info) { return info.param.name; });

// A second user on a machine the first one set up: no rights needed, nothing said.
TEST_F(ScriptSandbox, WhereEverythingIsThereNothingIsAskedFor) {
  installed(true);
  stub("need-cmd", "exit 0");
  EXPECT_EQ(installDeps(), 0) << out_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(calls_, "");
}

TEST_F(ScriptSandbox, APackageThatBringsNoCommandIsAnError) {
  uid("0");
  EXPECT_NE(run(". scripts/deps.sh; GOLDIRON_PACKAGES=; goldiron_install_deps ghost:pkg-g"), 0);
  EXPECT_NE(calls_.find("--no-remove pkg-g\n"), std::string::npos) << calls_;
  EXPECT_NE(out_.find("error: still no command ghost on the PATH"), std::string::npos) << out_;
}

// The scripts of the README without the rights to install: one message names every package
// the script will need, and nothing is built before it.
TEST_F(ScriptSandbox, AScriptAsksOnceForEverythingItNeedsBeforeBuilding) {
  struct Case {
    const char* script;
    bool web;
  };
  for (const Case& c : {Case{"scripts/test", true}, Case{"scripts/web", true}, Case{"scripts/play", false}}) {
    SCOPED_TRACE(c.script);
    fs::remove(dir_ + "/calls");
    EXPECT_NE(run(c.script), 0) << out_;
    EXPECT_EQ(count(out_, "needs these Debian packages"), 1u) << out_;
    EXPECT_EQ(calls_, "") << "nothing built, nothing fetched";
    const std::string asked = out_.substr(0, out_.find('\n'));
    for (const char* p : {" build-essential", " zlib1g-dev", " libgtest-dev", " xvfb"})
      EXPECT_NE(asked.find(p), std::string::npos) << p << " in: " << asked;
    for (const char* p : {" emscripten", " nodejs", " npm", " chromium", " python3-fonttools"})
      EXPECT_EQ(asked.find(p) != std::string::npos, c.web) << p << " in: " << asked;
  }
}

// The help is the program's own, shown without a package or a build.
TEST_F(ScriptSandbox, PlaysHelpNeedsNothingInstalledOrBuilt) {
  EXPECT_EQ(run("scripts/play --help"), 0) << out_;
  EXPECT_EQ(calls_, "");
  const std::string help = runGameArgs({"--help"}).out;
  ASSERT_NE(help.find("goldiron simulate"), std::string::npos) << help;
  EXPECT_NE(out_.find("\n" + help), std::string::npos) << out_;
  EXPECT_EQ(out_.find("Debian packages"), std::string::npos) << out_;
}

}  // namespace
}  // namespace gi::testing
