// The balance simulator run as a player would run it: the same seed gives the same table,
// the policies play differently, bad arguments are refused, the files are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// The table's last row, cut into its columns.
std::vector<std::string> lastRow(const std::string& out) {
  // The final newline is dropped first, so that the search for the last newline finds the one
  // before the last row, not the one that ends it.
  std::string line = out.substr(0, out.size() - 1);
  line = line.substr(line.rfind('\n') + 1);
  std::vector<std::string> cols;
  size_t at = 0;
  // Columns are padded with runs of spaces, so each turn skips a run and takes the word after it.
  // The last column has no space behind it: end is npos, substr takes the rest, and the next
  // search from npos ends the loop.
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = line.find(' ', at);
    cols.push_back(line.substr(at, end - at));
    at = end;
  }
  return cols;
}

TEST(Simulate, TheSameSeedGivesTheSameTableAndPoliciesPlayDifferently) {
  const std::vector<std::string> args = {"simulate", "--hours", "0.1", "--seed", "5"};
  RunResult a = runGameArgs(args);
  RunResult b = runGameArgs(args);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("hour level rank bosses"), std::string::npos) << a.out;
  // The speed differs from run to run. It is looked for in err, so out can be compared character
  // by character.
  EXPECT_NE(a.err.find("x real time"), std::string::npos) << a.err;

  RunResult idle = runGameArgs({"simulate", "--hours", "0.1", "--seed", "5", "--policy", "idle"});
  ASSERT_EQ(idle.exitCode, 0) << idle.err;
  const std::vector<std::string> g = lastRow(a.out), i = lastRow(idle.out);
  // The size is asserted before any column is read by index. From the header, 0 is the hour, 1 the
  // level and 3 the bosses beaten.
  ASSERT_EQ(g.size(), 8u) << a.out;
  ASSERT_EQ(i.size(), 8u) << idle.out;
  EXPECT_EQ(i[0], "0.1");
  EXPECT_EQ(i[6], "70") << "holding only never raises the damage";
  EXPECT_GT(std::stoi(g[1]), std::stoi(i[1])) << "the greedy player levels faster";
  EXPECT_GT(std::stoi(g[3]), 0) << "and beats bosses";
}

TEST(Simulate, WritesTheCurvesAndRefusesBadArguments) {
  const std::string out = makeTempDir("gi-sim");
  RunResult r = runGameArgs({"simulate", "--hours", "0.1", "--policy", "cheapest", "--out", out});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string csv = readFile(out + "/cheapest.csv");
  // With a start position of 0, rfind can match only at the very beginning, so this tests for a
  // prefix.
  EXPECT_EQ(csv.rfind("hour,level,rank,bosses,gold,goldiron,damage_per_hit,kills_per_minute,", 0),
            0u);
  EXPECT_NE(csv.find(",helmet,gold_earned,gold_from_duplicates\n"), std::string::npos) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;  // 0, 0.1 h; the header
  // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the three
  // characters from index 1.
  EXPECT_EQ(readFile(out + "/cheapest.png").substr(1, 3), "PNG");
  const std::string events = readFile(out + "/cheapest-events.txt");
  EXPECT_EQ(events.rfind("  0:00:00  first kill\n", 0), 0u) << events;
  EXPECT_NE(events.find("  normal boss 1\n"), std::string::npos) << events;
  fs::remove_all(out);

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The two --fast cases show the order of the checks: a missing value is reported before the
  // option's name is looked at. Every refusal here must exit with 2.
  for (const Case& c : {Case{{"simulate", "--hours", "0"}, "--hours needs"},
                        Case{{"simulate", "--hours", "x"}, "--hours needs"},
                        Case{{"simulate", "--policy", "lucky"}, "unknown policy 'lucky'"},
                        Case{{"simulate", "--seed", "-3"}, "--seed needs"},
                        Case{{"simulate", "--fast"}, "needs a value"},
                        Case{{"simulate", "--fast", "1"}, "unknown option '--fast'"},
                        Case{{"simulate", "--record", "/nonexistent/line"}, "cannot read"}}) {
    RunResult bad = runGameArgs(c.args);
    EXPECT_EQ(bad.exitCode, 2) << c.error;
    EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
  }
}

}  // namespace
}  // namespace gi::testing
