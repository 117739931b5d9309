// scripts/deps.sh as a newcomer meets it: with root, with a sudo that works without
// asking, and without either, where it says in one message of ours what to install.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

struct DepsCase {
  const char* name;
  const char* uid;   // what `id -u` says
  const char* sudo;  // "none", "password" (asks for one) or "free" (runs the command)
  bool installs;
};

void PrintTo(const DepsCase& c, std::ostream* os) { *os << c.name; }

class DepsScript : public ::testing::TestWithParam<DepsCase> {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("gi-deps");
    bin_ = dir_ + "/bin";
    fs::create_directories(bin_);
    // Only these tools are on the path: no real sudo, apt-get or dpkg-query is reached.
    for (const char* tool : {"grep", "cat"})
      fs::create_symlink(std::string("/bin/") + tool, bin_ + "/" + tool);
    stub("dpkg-query", "exit 1");  // nothing is installed
    stub("id", std::string("echo ") + GetParam().uid);
    stub("apt-get", "echo \"apt-get $*\" >> '" + dir_ + "/calls'");
    const std::string sudo = GetParam().sudo;
    if (sudo == "password")
      stub("sudo", "echo 'sudo: a password is required' >&2; exit 1");
    else if (sudo == "free")
      stub("sudo", "[ \"$1\" = -n ] && shift; \"$@\"");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void stub(const std::string& name, const std::string& body) {
    const std::string path = bin_ + "/" + name;
    std::ofstream(path) << "#!/bin/bash\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  std::string dir_, bin_;
};

TEST_P(DepsScript, InstallsOrSaysWhatToInstall) {
  const std::string cmd = "cd '" + std::string(GOLDIRON_SOURCE_DIR) + "' && PATH='" + bin_ +
                          "' /bin/bash -c '. scripts/deps.sh; GOLDIRON_PACKAGES=\"pkg-a pkg-b\"; "
                          "goldiron_install_deps' >'" + dir_ + "/out' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string out = readFile(dir_ + "/out"), calls = readFile(dir_ + "/calls");
  if (GetParam().installs) {
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(calls.find("apt-get install -y --no-install-recommends pkg-a pkg-b"), std::string::npos)
        << calls;
  } else {
    EXPECT_NE(status, 0) << out;
    EXPECT_EQ(calls, "") << "nothing is tried without the rights";
    EXPECT_NE(out.find("needs these Debian packages, which are not installed: pkg-a pkg-b"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("apt-get install -y --no-install-recommends pkg-a pkg-b"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("sudo:"), std::string::npos) << "sudo's own failures are not shown:\n" << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DepsScript,
                         ::testing::Values(DepsCase{"Root", "0", "none", true},
                                           DepsCase{"SudoWithoutPassword", "1000", "free", true},
                                           DepsCase{"SudoAsksForAPassword", "1000", "password", false},
                                           DepsCase{"NoSudo", "1000", "none", false}),
                         [](const ::testing::TestParamInfo<DepsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gi::testing
