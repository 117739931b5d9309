/*
 * Checks command line parsing and the splitting of script lines into words, without starting the
 * game. A table of argument lists covers what parseCli accepts and which problem it names, and
 * separate tests look at the values it keeps. The last test feeds splitCommand the spacing and
 * comments a script file may contain.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include "app/script_runner.h"
#include "param_names.h"

namespace gi {
namespace {

// For a refused case, error holds a part of the expected message, not necessarily all of it.
struct CliCase {
  std::vector<std::string> args;
  std::string error;  // empty = accepted
};

class CliCases : public ::testing::TestWithParam<CliCase> {};

// Joins the arguments for failure messages and test names. An empty argument is written as '' so
// it stays visible: {"--data-dir", ""} becomes --data-dir ''.
std::string commandLine(const CliCase& c) {
  std::string line;
  for (const std::string& a : c.args) line += (line.empty() ? "" : " ") + (a.empty() ? "''" : a);
  return line;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CliCase.
void PrintTo(const CliCase& c, std::ostream* os) { *os << "goldiron " << commandLine(c); }

TEST_P(CliCases, AcceptsOrNamesTheProblem) {
  const CliCase& c = GetParam();
  CliResult r = parseCli(c.args);
  // Acceptance needs its own branch, because searching for an empty string succeeds in any
  // message.
  if (c.error.empty())
    EXPECT_EQ(r.error, "");
  else
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliCases,
    ::testing::Values(CliCase{{}, ""}, CliCase{{"--help"}, ""}, CliCase{{"--version"}, ""},
                      CliCase{{"--headless", "--script", "-"}, ""},
                      CliCase{{"--headless"}, "--headless needs --script"},
                      CliCase{{"--script", "x"}, "--script needs --headless"},
                      CliCase{{"--seed", "12x"}, "--seed needs a whole number"},
                      CliCase{{"--seed", "-1"}, "--seed needs a whole number"},
                      CliCase{{"--seed"}, "--seed needs a value"},
                      CliCase{{"--data-dir", ""}, "--data-dir needs a folder"},
                      CliCase{{"--bogus"}, "unknown option '--bogus'"},
                      CliCase{{"--large-text", "on", "--sticky-hold", "off"}, ""},
                      CliCase{{"--reduced-motion", "yes"}, "--reduced-motion needs on or off"},
                      CliCase{{"--sticky-hold"}, "--sticky-hold needs a value"}),
    [](const ::testing::TestParamInfo<CliCase>& info) {
      // GoogleTest does not allow an empty test name, which the case without arguments would
      // otherwise produce.
      return info.param.args.empty() ? std::string("NoArguments")
                                     : test::nameFromWords(commandLine(info.param));
    });

TEST(Cli, KeepsValues) {
  CliResult r = parseCli({"--headless", "--data-dir", "/tmp/x", "--seed",
                          "18446744073709551615", "--script", "s.txt"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  // The largest unsigned 64-bit value, which would not survive a trip through a signed integer or
  // a double.
  EXPECT_EQ(r.options.seed, 18446744073709551615ull);
  EXPECT_EQ(r.options.script, "s.txt");
}

TEST(Cli, KeepsTheAccessibilitySwitchesInOrder) {
  CliResult r = parseCli({"--large-text", "on", "--reduced-motion", "off", "--large-text", "off"});
  ASSERT_EQ(r.error, "");
  using Switch = std::pair<std::string, bool>;
  // The repeated large-text stays as two entries, on and then off, so the order given on the
  // command line is not lost.
  EXPECT_EQ(r.options.accessSwitches,
            (std::vector<Switch>{{"large-text", true}, {"reduced-motion", false}, {"large-text", false}}));
}

TEST(ScriptWords, CommentsAndSpacing) {
  EXPECT_EQ(splitCommand("  frames 10 0.5  # ten slow frames"),
            (std::vector<std::string>{"frames", "10", "0.5"}));
  // A line with nothing but a comment gives no words at all, not one empty word.
  EXPECT_EQ(splitCommand("# only a comment"), std::vector<std::string>{});
  // A tab separates words like a space, and the carriage return of a Windows line ending does not
  // stick to the path.
  EXPECT_EQ(splitCommand("tap\tCanvas/Menu/ReinforceButton\r"),
            (std::vector<std::string>{"tap", "Canvas/Menu/ReinforceButton"}));
}

}  // namespace
}  // namespace gi
