// The script parser on its own: what it makes of lines, and that every command it knows
// is documented.
#include "app/script_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace gi {
namespace {

// Looks for each command's usage text between backquotes, letter for letter, so changing a usage
// string means changing the page too. If the page cannot be read its text is empty and every
// command is reported.
TEST(ScriptParser, EveryCommandIsDocumented) {
  std::ifstream f(std::string(GOLDIRON_SOURCE_DIR) + "/docs/automation.md");
  std::stringstream page;
  page << f.rdbuf();
  for (const ScriptCommandInfo& c : scriptCommands())
    EXPECT_NE(page.str().find("`" + std::string(c.usage) + "`"), std::string::npos)
        << c.name << " is missing from docs/automation.md";
}

TEST(ScriptParser, LinesBecomeCommandsWithTheirNumbers) {
  struct Case {
    const char* line;
    ScriptCommand::Kind kind;
    int64_t frames;
    float dt;
    double seconds;
  };
  using K = ScriptCommand::Kind;
  // A command without a step of its own gets 1/60 s. `seconds` turns into whole frames of that
  // step: 0.5 gives 30, 0.001 is raised to 1, 0 stays 0, and 1e7 gives 600000000. `until` keeps
  // its time limit in `seconds`, 10 when none is given, and leaves the frame count at 0.
  const Case cases[] = {
      {"  # a comment", K::Empty, 0, 1 / 60.f, 0},
      {"frames 3 0.5", K::Frames, 3, 0.5f, 0},
      {"frames 1000000000", K::Frames, 1000000000, 1 / 60.f, 0},
      {"frames 1 3600", K::Frames, 1, 3600, 0},
      {"seconds 1", K::Seconds, 60, 1 / 60.f, 0},  // exactly 60 frames, not 61
      {"seconds 0.5", K::Seconds, 30, 1 / 60.f, 0},
      {"seconds 0.001", K::Seconds, 1, 1 / 60.f, 0},
      {"seconds 0", K::Seconds, 0, 1 / 60.f, 0},
      {"seconds 1e7", K::Seconds, 600000000, 1 / 60.f, 0},
      {"until Game", K::Until, 0, 1 / 60.f, 10},
      {"until Boss 2.5", K::Until, 0, 1 / 60.f, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new command for each case, so a value left from the line before cannot make a check pass.
    ScriptCommand cmd;
    std::string error;
    ASSERT_TRUE(parseScriptLine(c.line, cmd, error)) << error;
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(cmd.frames, c.frames);
    // Compared exactly, so the parser has to arrive at the same float as 1/60.f, not merely one
    // close to it.
    EXPECT_EQ(cmd.dt, c.dt);
    EXPECT_EQ(cmd.seconds, c.seconds);
  }
}

TEST(ScriptParser, ADragMovesInEvenFramesOverItsSeconds) {
  struct Case {
    const char* line;
    float dx, dy;
    int64_t frames;  // frames it moves in, after the one it touches down in
  };
  // Frames are the seconds times 60: 0.25 gives 15, 1 gives 60, 600 gives 36000, and 0.001 is
  // raised to one frame. The last line sits on the limits, 10000 either way and 600 seconds, which
  // are still accepted.
  const Case cases[] = {
      {"drag E/HelmetPage 0 300", 0, 300, 15},  // a quarter of a second by default
      {"drag E/HelmetPage -5.5 2 1", -5.5f, 2, 60},
      {"drag E/HelmetPage 0 0 0.001", 0, 0, 1},
      {"drag E/HelmetPage 10000 -10000 600", 10000, -10000, 36000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptCommand cmd;
    std::string error;
    ASSERT_TRUE(parseScriptLine(c.line, cmd, error)) << error;
    EXPECT_EQ(cmd.kind, ScriptCommand::Kind::Drag);
    EXPECT_EQ(cmd.text, "E/HelmetPage");
    EXPECT_EQ(cmd.dx, c.dx);
    EXPECT_EQ(cmd.dy, c.dy);
    EXPECT_EQ(cmd.frames, c.frames);
  }
  struct Bad {
    const char* line;
    const char* says;
  };
  // The refused lines cover a wrong number of words, text that is no number, and values past a
  // limit, such as 10001 and 601. "nan" and "inf" are listed because common number parsers accept
  // them, and nan slips through a plain pair of range comparisons, being neither below nor above a
  // limit.
  const Bad bad[] = {
      {"drag E/HelmetPage 5", "usage: drag PATH DX DY [SECONDS]"},
      {"drag E/HelmetPage 1 2 3 4", "usage: drag"},
      {"drag E/HelmetPage up 2", "DX must be"},
      {"drag E/HelmetPage 0 nan", "DY must be"},
      {"drag E/HelmetPage 0 10001", "DY must be"},
      {"drag E/HelmetPage -1e9 0", "DX must be"},
      {"drag E/HelmetPage 0 1 0", "SECONDS must be a number above 0"},
      {"drag E/HelmetPage 0 1 -1", "SECONDS must be"},
      {"drag E/HelmetPage 0 1 601", "at most 600"},
      {"drag E/HelmetPage 0 1 inf", "SECONDS must be"},
  };
  for (const Bad& b : bad) {
    ScriptCommand cmd;
    std::string error;
    EXPECT_FALSE(parseScriptLine(b.line, cmd, error)) << b.line;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.line << ": " << error;
  }
}

// No game exists here, so the parser must know the record's fields and list sizes by itself. The
// path is passed on with its index, as "Helmet[3]", and a fraction for gold is refused along with
// an index past the end.
TEST(ScriptParser, RecordValuesAreCheckedBeforeTheGameRuns) {
  ScriptCommand cmd;
  std::string error;
  EXPECT_TRUE(parseScriptLine("set Helmet[3] 1", cmd, error)) << error;
  EXPECT_EQ(cmd.text, "Helmet[3]");
  EXPECT_FALSE(parseScriptLine("set gold 1.5", cmd, error));
  EXPECT_NE(error.find("set: gold"), std::string::npos) << error;
  EXPECT_FALSE(parseScriptLine("set Helmet[26] 1", cmd, error));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

TEST(ScriptParser, FeedbackIsOnOrOff) {
  // The second text is part of the expected error; an empty one marks a line that must be
  // accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"feedback on", ""}, {"feedback off", ""}, {"feedback 1", "neither on nor off"},
      {"feedback", "usage: feedback STATE"}, {"feedback on off", "usage"}};
  for (auto [line, says] : cases) {
    SCOPED_TRACE(line);
    ScriptCommand cmd;
    std::string error;
    // `*says == 0` is true for the empty text, so this one check covers both outcomes: accepted
    // without an expected error, refused with one.
    ASSERT_EQ(parseScriptLine(line, cmd, error), *says == 0) << error;
    if (*says) {
      EXPECT_NE(error.find(says), std::string::npos) << error;
    } else {
      EXPECT_EQ(cmd.kind, ScriptCommand::Kind::Feedback);
      // "feedback " is 9 characters long, so the rest of the line is the state, "on" or "off".
      EXPECT_EQ(cmd.value, std::string(line).substr(9));
    }
  }
}

TEST(ScriptParser, AHitIsAPixelOfTheCanvas) {
  // The canvas is 720 wide and 1280 high with both far edges included: 720 passes and 721 does
  // not. Fractions are kept, and the error names the coordinate at fault.
  struct Case {
    const char* line;
    bool ok;
    float x, y;
    const char* error;  // part of it
  } cases[] = {
      {"hit 0 0", true, 0, 0, ""},
      {"hit 720 1280", true, 720, 1280, ""},
      {"hit 359.5 12.25", true, 359.5f, 12.25f, ""},
      {"hit -1 5", false, 0, 0, "hit: X"},
      {"hit 721 5", false, 0, 0, "hit: X"},
      {"hit 5 1281", false, 0, 0, "hit: Y"},
      {"hit 5 nan", false, 0, 0, "hit: Y"},
      {"hit 5", false, 0, 0, "hit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptCommand cmd;
    std::string error;
    ASSERT_EQ(parseScriptLine(c.line, cmd, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(cmd.kind, ScriptCommand::Kind::Hit);
      EXPECT_EQ(cmd.x, c.x);
      EXPECT_EQ(cmd.y, c.y);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace gi
