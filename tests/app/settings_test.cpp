// The settings panel played headless: a muted channel stays muted after a restart, links
// go to the operating system's handler (logged, in a headless run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

class SettingsPlayed : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-settings"); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(SettingsPlayed, MusicSwitchedOffStaysOffAfterARestart) {
  RunResult first = runGame(dir_,
                            "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                            "ui Manager/BGM\nui Manager/SEF\n"
                            "tap Canvas/Menu/SettingsButton\nframes 1\nui Canvas/SettingsPanel/Version\n"
                            "tap Canvas/SettingsPanel/Music\nframes 1\nui Manager/BGM\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string bgm = "{\"path\":\"Manager/BGM\"";
  const size_t a = first.out.find(bgm);
  ASSERT_NE(a, std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\"muted\":false", a), std::string::npos);
  EXPECT_NE(first.out.find("{\"path\":\"Manager/SEF\""), std::string::npos);
  EXPECT_NE(first.out.find("\"text\":\"version" GOLDIRON_VERSION "\""), std::string::npos)
      << first.out;
  const size_t b = first.out.rfind(bgm);
  EXPECT_NE(first.out.find("\"muted\":true", b), std::string::npos) << first.out;

  RunResult second = runGame(dir_, "until Game\nui Manager/BGM\nui Manager/SEF\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.out.find("\"path\":\"Manager/BGM\",\"active\":true,\"position\":[0,0,0],"
                            "\"muted\":true"),
            std::string::npos)
      << second.out;
  EXPECT_NE(second.out.find("\"path\":\"Manager/SEF\",\"active\":true,\"position\":[0,0,0],"
                            "\"muted\":false"),
            std::string::npos)
      << second.out;
}

TEST_F(SettingsPlayed, MusicSwitchedOffStaysOffOnTheBossStage) {
  RunResult r = runGame(dir_,
                        "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                        "tap Canvas/Menu/SettingsButton\nframes 1\n"
                        "tap Canvas/SettingsPanel/Music\nframes 1\ntap Canvas/SettingsPanel/Close\n"
                        "frames 1\ntap Canvas/Side/BossButton\nuntil Boss\nui Manager/BGM\n"
                        "ui Manager/SEF\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"scene\":\"Boss\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"path\":\"Manager/BGM\",\"active\":true,\"position\":[0,0,0],"
                       "\"muted\":true"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"path\":\"Manager/SEF\",\"active\":true,\"position\":[0,0,0],"
                       "\"muted\":false"),
            std::string::npos)
      << r.out;
}

TEST_F(SettingsPlayed, AccessibilitySwitchesTurnOverAndAreKeptAfterARestart) {
  const std::string open =
      "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
      "tap Canvas/Menu/SettingsButton\nframes 1\n";
  const char* const switches[] = {"StickyHold", "ReducedMotion", "LargeText", "KoreanNumbers"};
  auto knob = [](const std::string& name, const char* x) {
    return "{\"path\":\"Canvas/SettingsPanel/" + name + "/Knob\",\"active\":true,\"position\":[" +
           x + ",0,0]";
  };
  std::string script = open;
  for (const char* name : switches)
    script += std::string("ui Canvas/SettingsPanel/") + name + "/Knob\ntap Canvas/SettingsPanel/" +
              name + "\nframes 1\nui Canvas/SettingsPanel/" + name + "/Knob\n";
  RunResult first = runGame(dir_, script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  for (const char* name : switches) {
    SCOPED_TRACE(name);
    const size_t off = first.out.find(knob(name, "-38"));
    ASSERT_NE(off, std::string::npos) << "a new player starts with it off\n" << first.out;
    EXPECT_NE(first.out.find(knob(name, "38"), off), std::string::npos) << first.out;
  }

  std::string again = "until Game\ntap Canvas/Menu/SettingsButton\nframes 1\n";
  for (const char* name : switches) again += std::string("ui Canvas/SettingsPanel/") + name + "/Knob\n";
  RunResult second = runGame(dir_, again);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  for (const char* name : switches)
    EXPECT_NE(second.out.find(knob(name, "38")), std::string::npos) << name << "\n" << second.out;
}

// The number style reaches the amounts the player reads, at once where a label follows the
// record every frame, and in a panel opened after the switch.
TEST_F(SettingsPlayed, KoreanNumbersWriteTheAmountsInMyriadUnits) {
  RunResult r = runGame(dir_,
                        "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                        "set gold 123456789\nset _inc 60\nset gold_per 12345\nframes 1\nui Canvas/Top/Gold\n"
                        "tap Canvas/Menu/SettingsButton\nframes 1\n"
                        "tap Canvas/SettingsPanel/KoreanNumbers\nframes 1\n"
                        "tap Canvas/SettingsPanel/Close\nframes 1\nui Canvas/Top/Gold\n"
                        "tap Canvas/Menu/ReinforceButton\nframes 1\nui Canvas/ReinforcePanel/Price0\n"
                        "tap Canvas/ReinforcePanel/Close\nframes 1\n"
                        "tap Canvas/Menu/InformationButton\nframes 1\n"
                        "ui Canvas/InformationPanel/Value3\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const size_t grouped = r.out.find("\"text\":\"123,456,789\"");
  ASSERT_NE(grouped, std::string::npos) << "the default is the grouped digits\n" << r.out;
  EXPECT_NE(r.out.find("\"text\":\"1억 2345만\"", grouped), std::string::npos) << r.out;
  auto shown = [&](const std::string& path) {
    const size_t at = r.out.find("{\"path\":\"" + path + "\"");
    if (at == std::string::npos) return std::string("(not reported)");
    const size_t text = r.out.find("\"text\":\"", at) + 8;
    return r.out.substr(text, r.out.find('"', text) - text);
  };
  EXPECT_EQ(shown("Canvas/ReinforcePanel/Price0").find(','), std::string::npos)
      << shown("Canvas/ReinforcePanel/Price0");
  EXPECT_EQ(shown("Canvas/InformationPanel/Value3"), "1만 2345%");
}

TEST_F(SettingsPlayed, LinksOpenThroughTheOperatingSystem) {
  RunResult r = runGame(dir_,
                        "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                        "tap Canvas/Menu/SettingsButton\nframes 1\n"
                        "tap Canvas/SettingsPanel/Homepage\nframes 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("os: open https://"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace gi::testing
