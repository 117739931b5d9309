// The rewarded offers played headless through the automation contract, with the desktop
// placeholder clip or the outcomes a script decides.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Every test has its own folder, and play() gives the record fixed amounts before the script goes
// on.
class OffersPlayed : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-offers"); }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `body` on a record past its tutorial; returns what the game printed.
  std::string play(const std::string& body) {
    // Starting from 5 goldiron and 2 tickets, a test can tell a reward from an amount left alone.
    // The seed is fixed at 11.
    RunResult r = runGame(dir_,
                          "until Game\nframes 1\ntap Canvas/Tutorial/Close\nframes 1\n"
                          "set goldiron 5\nset ticket 2\n" +
                              body,
                          11);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The output stays one string, because the tests look lines up by how they start and sometimes
    // by which comes first.
    return r.out;
  }
  std::string dir_;
};

// The line of `out` that starts with `prefix` (the last one if several do).
std::string lineStarting(const std::string& out, const std::string& prefix) {
  // Searching for the newline together with the prefix finds only line starts, but misses the very
  // first line, which has no newline before it. The next step checks that one at position 0.
  size_t at = out.rfind("\n" + prefix);
  if (at == std::string::npos) at = out.rfind(prefix, 0) == 0 ? 0 : std::string::npos;
  else ++at;
  // An empty result makes a following has() false, so a missing line fails the expectation.
  if (at == std::string::npos) return {};
  // Without a closing newline the length becomes huge, and substr() cuts it at the end of the
  // text.
  return out.substr(at, out.find('\n', at) - at);
}

bool has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

TEST_F(OffersPlayed, FinishedViewPaysAndLocksTheButton) {
  // The outcome is decided before the tap, so no clip has to be waited for.
  const std::string out = play(
      "service video finished\ntap Canvas/Offers/Offer0\nframes 2\n"
      "ui Canvas/Offers/Offer0\nui Canvas/Offers/Offer0/Text\nui Canvas/LoadingPanel\ndump\n");
  // The quote and comma after the name keep the line of Offer0/Text, which is printed later, from
  // being taken instead.
  const std::string button = lineStarting(out, "{\"path\":\"Canvas/Offers/Offer0\",");
  EXPECT_TRUE(has(button, "\"interactable\":false")) << button;
  EXPECT_TRUE(has(button, "\"color\":[0.5,0.5,0.5,1]")) << button;
  EXPECT_TRUE(has(lineStarting(out, "{\"path\":\"Canvas/Offers/Offer0/Text\""),
                  "\"text\":\"300 초\""));
  EXPECT_TRUE(has(lineStarting(out, "{\"path\":\"Canvas/LoadingPanel\""), "\"active\":false"));
  const std::string dump = lineStarting(out, "{\"scene\"");
  // 5 + 100 = 105, and the comma rules out a longer number. The tickets stay at 2, so this offer
  // paid goldiron only.
  EXPECT_TRUE(has(dump, "\"goldiron\":105,")) << dump;
  EXPECT_TRUE(has(dump, "\"ticket\":2,")) << dump;
}

TEST_F(OffersPlayed, SkippedFailedOrMissingVideosChangeNothing) {
  for (const char* mode : {"skipped", "failed", "none"}) {
    SCOPED_TRACE(mode);
    // play() closes the tutorial of a new player, so each mode needs an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The first dump is taken after the amounts are set and before the tap; it is what the last
    // dump is measured against.
    const std::string out = play(std::string("service video ") + mode +
                                 "\nframes 1\ndump\ntap Canvas/Offers/Offer1\nframes 1\n"
                                 "ui Canvas/LoadingPanel\nframes 1\nui Canvas/LoadingPanel\n"
                                 "ui Canvas/Offers/Offer1/Text\ndump\n");
    const size_t first = out.find("{\"scene\"");
    ASSERT_NE(first, std::string::npos);
    const std::string before = out.substr(first, out.find('\n', first) - first);
    const std::string after = lineStarting(out, "{\"scene\"");
    // Cuts the line from its record on, leaving out what stands before it, so only the saved state
    // and what follows it are compared.
    auto record = [](const std::string& d) { return d.substr(d.find("\"record\"")); };
    EXPECT_EQ(record(after), record(before));
    EXPECT_TRUE(has(lineStarting(out, "{\"path\":\"Canvas/LoadingPanel\""), "\"active\":false"));
    // The button still shows its count and not seconds: no cool-down has started.
    EXPECT_TRUE(has(lineStarting(out, "{\"path\":\"Canvas/Offers/Offer1/Text\""),
                    "\"text\":\"1 회\""));
  }
}

TEST_F(OffersPlayed, ThePlaceholderClipShowsTheLoadingScreenUntilItEnds) {
  // No outcome is set here, so the placeholder clip itself plays: once cut short with Skip, once
  // left to run for 5.1 s.
  const std::string out = play(
      "tap Canvas/Offers/Offer2\nframes 1\nui Canvas/LoadingPanel\nui VideoOverlay\n"
      "tap VideoOverlay/Skip\nframes 2\nui Canvas/LoadingPanel\ndump\n"
      "tap Canvas/Offers/Offer3\nseconds 5.1\nui Canvas/LoadingPanel\n"
      "ui Canvas/Offers/Offer3/Text\ndump\n");
  // The searches that follow start from this position, which checks the order of events as well:
  // loading screen, then overlay, then the dump after the skip.
  const size_t shown = out.find("{\"path\":\"Canvas/LoadingPanel\",\"active\":true");
  ASSERT_NE(shown, std::string::npos) << out;
  EXPECT_NE(out.find("{\"path\":\"VideoOverlay\",\"active\":true", shown), std::string::npos);
  const size_t skipped = out.find("{\"scene\"", shown);
  ASSERT_NE(skipped, std::string::npos);
  EXPECT_NE(out.find("\"Ads1Time\":0,", skipped), std::string::npos) << "skipped: no cool-down";
  const std::string last = lineStarting(out, "{\"scene\"");
  // A value from 299.9 up means that at most 0.1 s of the 5.1 s waited came after the reward, so
  // the clip ran for about 5 s.
  EXPECT_TRUE(has(last, "\"Ads2Time\":299.9")) << last;  // 300 less the frames since it ended
  EXPECT_TRUE(has(lineStarting(out, "{\"path\":\"Canvas/LoadingPanel\""), "\"active\":false"));
  EXPECT_TRUE(has(lineStarting(out, "{\"path\":\"Canvas/Offers/Offer3/Text\""), " 초\""));
}

}  // namespace
}  // namespace gi::testing
