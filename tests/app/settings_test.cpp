// The settings panel played headless: a muted channel stays muted after a restart, links
// go to the operating system's handler (logged, in a headless run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Whether a channel's `ui` line says it is there and muted or not.
void expectChannel(const test::Json& line, bool muted) {
  // All three must hold: the object is active, stands at its expected place, and has the wanted
  // mute state. The line itself is printed on failure.
  EXPECT_EQ(line.boolean("active"), true) << line.text();
  EXPECT_EQ(line.numbers("position"), (std::vector<double>{0, 0, 0})) << line.text();
  EXPECT_EQ(line.boolean("muted"), muted) << line.text();
}

// The folder lives as long as one test, so a second run in the same test is a restart on the same
// saved settings.
class SettingsPlayed : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-settings"); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(SettingsPlayed, MusicSwitchedOffStaysOffAfterARestart) {
  // Manager/BGM is asked for twice, before and after the tap on the music switch, and the checks
  // below tell the two answers apart by their index, 0 and 1.
  RunResult first = runGame(dir_,
                            "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                            "ui Manager/BGM\nui Manager/SEF\n"
                            "tap Canvas/Menu/SettingsButton\nframes 1\nui Canvas/SettingsPanel/Version\n"
                            "tap Canvas/SettingsPanel/Music\nframes 1\nui Manager/BGM\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const test::JsonLines lines(first.out);
  EXPECT_EQ(lines.ui("Manager/BGM", 0).boolean("muted"), false) << first.out;
  EXPECT_TRUE(lines.ui("Manager/SEF").has("muted")) << first.out;
  // The two string literals are joined by the compiler, so the label must read "version" followed
  // directly by the number, without a space.
  EXPECT_EQ(lines.ui("Canvas/SettingsPanel/Version").string("text"), "version" GOLDIRON_VERSION)
      << first.out;
  EXPECT_EQ(lines.ui("Manager/BGM", 1).boolean("muted"), true) << first.out;

  // This run touches no switch, so the states it reports come from the folder. The effects channel
  // is read as well, to show that switching the music off left it alone.
  RunResult second = runGame(dir_, "until Game\nui Manager/BGM\nui Manager/SEF\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const test::JsonLines again(second.out);
  expectChannel(again.ui("Manager/BGM"), true);
  expectChannel(again.ui("Manager/SEF"), false);
}

TEST_F(SettingsPlayed, MusicSwitchedOffStaysOffOnTheBossStage) {
  // The mute is set on the first stage and both channels are read after the change of scene,
  // within one run, so it must carry over without a restart.
  RunResult r = runGame(dir_,
                        "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                        "tap Canvas/Menu/SettingsButton\nframes 1\n"
                        "tap Canvas/SettingsPanel/Music\nframes 1\ntap Canvas/SettingsPanel/Close\n"
                        "frames 1\ntap Canvas/Side/BossButton\nuntil Boss\nui Manager/BGM\n"
                        "ui Manager/SEF\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::JsonLines lines(r.out);
  // Makes sure that the states below were read on the boss stage.
  EXPECT_EQ(lines.dump().string("scene"), "Boss") << r.out;
  expectChannel(lines.ui("Manager/BGM"), true);
  expectChannel(lines.ui("Manager/SEF"), false);
}

TEST_F(SettingsPlayed, AccessibilitySwitchesTurnOverAndAreKeptAfterARestart) {
  const std::string open =
      "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
      "tap Canvas/Menu/SettingsButton\nframes 1\n";
  const char* const switches[] = {"StickyHold", "ReducedMotion", "LargeText", "KoreanNumbers"};
  // Where the nth `ui` line of a switch's knob found it, when shown: off at the left (-38),
  // on at the right (38).
  auto knob = [](const std::string& out, const std::string& name,
                 int nth) -> std::optional<double> {
    const test::Json& line = test::JsonLines(out).ui("Canvas/SettingsPanel/" + name + "/Knob", nth);
    // A knob that is not active, or is off its row vertically, gives no value. An empty optional
    // equals neither -38 nor 38, so the checks below fail for it.
    if (line.boolean("active") != true || line.number("position.1") != 0.0) return std::nullopt;
    return line.number("position.0");
  };
  std::string script = open;
  for (const char* name : switches)
    script += std::string("ui Canvas/SettingsPanel/") + name + "/Knob\ntap Canvas/SettingsPanel/" +
              name + "\nframes 1\nui Canvas/SettingsPanel/" + name + "/Knob\n";
  RunResult first = runGame(dir_, script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  for (const char* name : switches) {
    SCOPED_TRACE(name);
    // The starting place is asserted first: without it, 38 after the tap would not show that the
    // switch had moved.
    ASSERT_EQ(knob(first.out, name, 0), -38) << "a new player starts with it off\n" << first.out;
    EXPECT_EQ(knob(first.out, name, 1), 38) << first.out;
  }

  // Opens the panel and reads the knobs without tapping, so a knob on the right can only be there
  // because the setting was stored.
  std::string again = "until Game\ntap Canvas/Menu/SettingsButton\nframes 1\n";
  for (const char* name : switches) again += std::string("ui Canvas/SettingsPanel/") + name + "/Knob\n";
  RunResult second = runGame(dir_, again);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  for (const char* name : switches)
    EXPECT_EQ(knob(second.out, name, 0), 38) << name << "\n" << second.out;
}

// The number style reaches the amounts the player reads, at once where a label follows the
// record every frame, and in a panel opened after the switch.
TEST_F(SettingsPlayed, KoreanNumbersWriteTheAmountsInMyriadUnits) {
  // The gold label is read before and after the switch, with the settings panel closed in between;
  // the two other panels are opened once the new style is on.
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
  const test::JsonLines lines(r.out);
  ASSERT_EQ(lines.ui("Canvas/Top/Gold", 0).string("text"), "123,456,789")
      << "the default is the grouped digits\n"
      << r.out;
  // 123456789 is 1 times 100,000,000 (억) plus 2345 times 10,000 (만) plus 6789. The two largest
  // units are shown and the remaining 6789 is left out.
  EXPECT_EQ(lines.ui("Canvas/Top/Gold", 1).string("text"), "1억 2345만") << r.out;
  auto shown = [&](const std::string& path) {
    return lines.ui(path).string("text").value_or("(not reported)");
  };
  EXPECT_EQ(shown("Canvas/ReinforcePanel/Price0").find(','), std::string::npos)
      << shown("Canvas/ReinforcePanel/Price0");
  // The 12345 set as gold_per is 1 times 10,000 plus 2345. Here the part below 10,000 is the
  // second unit, so it is shown, and the percent sign follows it.
  EXPECT_EQ(shown("Canvas/InformationPanel/Value3"), "1만 2345%");
}

TEST_F(SettingsPlayed, LinksOpenThroughTheOperatingSystem) {
  RunResult r = runGame(dir_,
                        "until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                        "tap Canvas/Menu/SettingsButton\nframes 1\n"
                        "tap Canvas/SettingsPanel/Homepage\nframes 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A headless run logs the request to standard error, so the test needs no browser. The check
  // stops after the scheme, so the page's address can change without breaking it.
  EXPECT_NE(r.err.find("os: open https://"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace gi::testing
