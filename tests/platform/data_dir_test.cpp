/*
 * Covers how the save folder is chosen and made. dataDirPath gets the flag and environment values
 * as arguments, so its order of preference is checked without touching the environment or the
 * disk. makeDataDir is then tried on real temporary folders, and resolveDataDir runs the two
 * concerns together with XDG_DATA_HOME really set.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_dir.h"

namespace gi {
namespace {

// A null pointer means not given or not set, while "" means given but empty: an empty flag is an
// error, but an empty xdg falls back to home.
struct PathCase {
  const char* name;
  const char* flag;
  const char* xdg;
  const char* home;
  const char* expected;  // "" = an error
};

TEST(DataDirPath, FollowsFlagThenXdgThenHome) {
  const PathCase cases[] = {
      {"flag wins", "/d/x", "/xdg", "/home/u", "/d/x"},
      {"relative flag kept", "saves", "/xdg", "/home/u", "saves"},
      {"empty flag is an error", "", "/xdg", "/home/u", ""},
      {"xdg", nullptr, "/xdg", "/home/u", "/xdg/goldiron"},
      {"empty xdg falls back", nullptr, "", "/home/u", "/home/u/.local/share/goldiron"},
      {"relative xdg is ignored", nullptr, "rel/xdg", "/home/u", "/home/u/.local/share/goldiron"},
      {"unset xdg", nullptr, nullptr, "/home/u", "/home/u/.local/share/goldiron"},
      {"nothing set", nullptr, nullptr, nullptr, ""},
      {"empty home", nullptr, nullptr, "", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    std::string got = dataDirPath(c.flag, c.xdg, c.home, &error);
    EXPECT_EQ(got, c.expected) << c.name;
    // An error message must be there exactly when no path is expected.
    EXPECT_EQ(error.empty(), *c.expected != 0) << c.name << ": " << error;
  }
}

TEST(MakeDataDir, CreatesMissingParentsPrivately) {
  test::TempDir tmp;
  std::string path = tmp.file("a/b/goldiron");
  std::string error;
  ASSERT_TRUE(makeDataDir(path, &error)) << error;
  for (const std::string& p : {tmp.file("a"), tmp.file("a/b"), path}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits. Each folder made on the way must be 0700, not just the
    // last.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  EXPECT_TRUE(makeDataDir(path, &error)) << "an existing folder is fine: " << error;
}

TEST(MakeDataDir, FileInTheWayIsAClearError) {
  test::TempDir tmp;
  FILE* f = std::fopen(tmp.file("plain").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  std::string error;
  EXPECT_FALSE(makeDataDir(tmp.file("plain/goldiron"), &error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

TEST(ResolveDataDir, UsesEnvironmentAndCreatesTheFolder) {
  test::TempDir tmp;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", tmp.file("xdg").c_str(), 1);
  std::string error;
  auto dir = resolveDataDir(std::nullopt, &error);
  // Put back before the assertions, since a failing ASSERT_TRUE returns at once and would leave
  // the changed variable to later tests.
  if (oldXdg)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, tmp.file("xdg/goldiron"));
  struct stat st {};
  EXPECT_EQ(::stat(dir->c_str(), &st), 0);
}

}  // namespace
}  // namespace gi
