// The rewarded offers played headless through the automation contract, with the desktop
// placeholder clip or the outcomes a script decides.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Plays the rewarded offers from a known stock, 5 goldiron and 2 tickets, and checks the button,
// the loading screen and the record afterwards. `play` returns the raw output; each test wraps it
// in `JsonLines`, which finds a line by its path and, where a path or dump occurs more than once,
// by an index: 0 for the first, -1 for the last.
class OffersPlayed : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-offers"); }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `body` on a record past its tutorial; returns what the game printed.
  std::string play(const std::string& body) {
    RunResult r = runGame(dir_,
                          "until Game\nframes 1\ntap Canvas/Tutorial/Close\nframes 1\n"
                          "set goldiron 5\nset ticket 2\n" +
                              body,
                          11);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }
  std::string dir_;
};

TEST_F(OffersPlayed, FinishedViewPaysAndLocksTheButton) {
  const std::string out = play(
      "service video finished\ntap Canvas/Offers/Offer0\nframes 2\n"
      "ui Canvas/Offers/Offer0\nui Canvas/Offers/Offer0/Text\nui Canvas/LoadingPanel\ndump\n");
  const test::JsonLines lines(out);
  const test::Json& button = lines.ui("Canvas/Offers/Offer0");
  EXPECT_EQ(button.boolean("interactable"), false) << button.text();
  EXPECT_EQ(button.numbers("color"), (std::vector<double>{0.5, 0.5, 0.5, 1})) << button.text();
  // The cool-down in seconds, still shown as the full 300 two frames after the tap.
  EXPECT_EQ(lines.ui("Canvas/Offers/Offer0/Text").string("text"), "300 초");
  EXPECT_EQ(lines.ui("Canvas/LoadingPanel").boolean("active"), false);
  const test::Json& dump = lines.dump(-1);
  // The 5 set by `play` plus 100 for the view; the tickets stay at 2, so this offer pays goldiron
  // alone.
  EXPECT_EQ(dump.integer("record.goldiron"), 105) << dump.text();
  EXPECT_EQ(dump.integer("record.ticket"), 2) << dump.text();
}

TEST_F(OffersPlayed, SkippedFailedOrMissingVideosChangeNothing) {
  for (const char* mode : {"skipped", "failed", "none"}) {
    SCOPED_TRACE(mode);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The first dump comes after the stock is set and before the tap, so the two dumps enclose
    // nothing but the offer.
    const std::string out = play(std::string("service video ") + mode +
                                 "\nframes 1\ndump\ntap Canvas/Offers/Offer1\nframes 1\n"
                                 "ui Canvas/LoadingPanel\nframes 1\nui Canvas/LoadingPanel\n"
                                 "ui Canvas/Offers/Offer1/Text\ndump\n");
    const test::JsonLines lines(out);
    ASSERT_EQ(lines.dumpCount(), 2u) << out;
    EXPECT_EQ(lines.dump(-1).compact("record"), lines.dump(0).compact("record"));
    EXPECT_EQ(lines.dump(-1).compact("manager"), lines.dump(0).compact("manager"));
    // The panel is asked about twice, a frame apart, and only the later answer counts: it may
    // still be up right after the tap.
    EXPECT_EQ(lines.ui("Canvas/LoadingPanel", -1).boolean("active"), false);
    EXPECT_EQ(lines.ui("Canvas/Offers/Offer1/Text").string("text"), "1 회");
  }
}

TEST_F(OffersPlayed, ThePlaceholderClipShowsTheLoadingScreenUntilItEnds) {
  // No `service video` line here, so the placeholder clip plays. The first is skipped through its
  // overlay, the second is left to end by itself within the 5.1 seconds.
  const std::string out = play(
      "tap Canvas/Offers/Offer2\nframes 1\nui Canvas/LoadingPanel\nui VideoOverlay\n"
      "tap VideoOverlay/Skip\nframes 2\nui Canvas/LoadingPanel\ndump\n"
      "tap Canvas/Offers/Offer3\nseconds 5.1\nui Canvas/LoadingPanel\n"
      "ui Canvas/Offers/Offer3/Text\ndump\n");
  const test::JsonLines lines(out);
  ASSERT_EQ(lines.ui("Canvas/LoadingPanel", 0).boolean("active"), true) << out;
  EXPECT_EQ(lines.ui("VideoOverlay").boolean("active"), true);
  EXPECT_EQ(lines.dump(0).number("record.Ads1Time"), 0) << "skipped: no cool-down";
  // 300 less the frames since it ended.
  const double left = lines.dump(-1).number("record.Ads2Time").value_or(-1);
  // At most 0.1 of the 5.1 seconds may have gone to the cool-down, so the clip has to last about
  // 5. A missing field reads as -1 and fails here.
  EXPECT_GE(left, 299.9) << lines.dump(-1).text();
  EXPECT_LT(left, 300) << lines.dump(-1).text();
  EXPECT_EQ(lines.ui("Canvas/LoadingPanel", -1).boolean("active"), false);
  const std::string label = lines.ui("Canvas/Offers/Offer3/Text").string("text").value_or("");
  // The ending is four bytes in UTF-8, one for the space and three for the syllable. The size
  // check keeps `substr` in range and asks for something before it; the number itself is left
  // open.
  EXPECT_TRUE(label.size() > 4 && label.substr(label.size() - 4) == " 초") << label;
}

}  // namespace
}  // namespace gi::testing
