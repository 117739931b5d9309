// The program played through its automation contract, as outside checks do.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "param_names.h"
#include "platform/sqlite_prefs.h"
#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own. Runs within one test that pass the same `dir_` continue the
// same stored game, which is how the tests below check what was saved.
class Automation : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-auto"); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// The record of a run's first dump, as stored.
test::Json firstRecord(const std::string& out) {
  // A dump without a record gives empty text here rather than a failure, so a test comparing two
  // records should also check that one of them parsed.
  return test::Json(test::JsonLines(out).dump().compact("record").value_or(""));
}

// Needs no data folder. rfind with position 0 matches at the very start or not at all, so these
// are prefix tests. An unknown option ends with 2, the same code as a bad script.
TEST(Program, HelpAndVersion) {
  RunResult help = runGameArgs({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  RunResult version = runGameArgs({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("goldiron ", 0), 0u);
  RunResult bad = runGameArgs({"--frobnicate"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err.rfind("error: ", 0), 0u);
}

// `says` is a fragment the error line must contain, not the whole line, so wording around it can
// change without breaking the row.
struct BadLine {
  const char* script;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing row would be shown as
// the raw bytes of two pointers.
void PrintTo(const BadLine& b, std::ostream* os) { *os << "script \"" << b.script << "\""; }

class BadScripts : public Automation, public ::testing::WithParamInterface<BadLine> {};

// The game's own log lines may come first; the error is one line, the last.
std::string errorLine(const std::string& err) {
  // Returns empty text unless "error: " occurs once, at the start of a line, and that line is the
  // last and ends in a newline. For "log\nerror: x\n" the match is at 4 and the newline at 12, one
  // short of the size 13, so "error: x" is returned. A second "error: " inside the message itself
  // also counts as a breach.
  const size_t at = err.find("error: ");
  if (at == std::string::npos || (at > 0 && err[at - 1] != '\n')) return {};
  if (err.find("error: ", at + 1) != std::string::npos) return {};
  const size_t end = err.find('\n', at);
  if (end == std::string::npos || end + 1 != err.size()) return {};
  return err.substr(at, end - at);
}

TEST_P(BadScripts, PrintOneErrorLineAndExit2) {
  RunResult r = runGame(dir_, GetParam().script);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  // The fragment is looked for in this line and not in all of stderr, so a log line that happens
  // to contain it cannot make the test pass.
  const std::string line = errorLine(r.err);
  EXPECT_FALSE(line.empty()) << r.err;
  EXPECT_NE(line.find(GetParam().says), std::string::npos) << r.err;
}

// The test names are made from the script text, and GoogleTest wants them unique, so two rows need
// scripts that differ in their words. Rows that need a record or the stage's controls begin with
// "until Game". The number rows sit just past a limit (1000000001) or past what 64 bits hold
// (twenty nines). /dev/full is a Linux device that can be opened but fails writes for lack of
// space.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScripts,
    ::testing::Values(BadLine{"jump 3\n", "unknown command 'jump'"},
                      BadLine{"frames ten\n", "frames: N"}, BadLine{"frames 1 -0.1\n", "DT"},
                      BadLine{"frames\n", "usage: frames"},
                      BadLine{"tap Canvas/NoSuchThing\n", "no node at path"},
                      BadLine{"key home\n", "unknown key"}, BadLine{"rig x\n", "rig:"},
                      BadLine{"service signin maybe\n", "unknown value 'maybe'"},
                      BadLine{"service weather sunny\n", "unknown service"},
                      BadLine{"service video maybe\n", "unknown value 'maybe'"},
                      BadLine{"service cloud maybe\n", "unknown value 'maybe'"},
                      BadLine{"service cloud-data /nonexistent/stream.bin\n",
                              "cannot read '/nonexistent/stream.bin'"},
                      BadLine{"set noSuchField 3\n", "set:"}, BadLine{"ui Nowhere\n", "no node"},
                      BadLine{"frames 2\nuntil Boss 0.5\n", "not active after 0.5 s"},
                      // Frame lengths and counts are bounded, never run for ages or wrapped.
                      BadLine{"frames 2 3e38\n", "DT must be at most 3600"},
                      BadLine{"frames 1 nan\n", "DT must be a number"},
                      BadLine{"frames 1 inf\n", "DT must be a number"},
                      BadLine{"frames 1000000001\n", "N must be at most 1000000000"},
                      BadLine{"frames 99999999999999999999\n", "N must be a whole number"},
                      BadLine{"frames -1\n", "N must be a whole number >= 0"},
                      BadLine{"seconds 1e300\n", "S must be at most 10000000"},
                      BadLine{"seconds nan\n", "S must be a number"},
                      BadLine{"seconds -1\n", "S must be a number of seconds >= 0"},
                      BadLine{"until Game 1e300\n", "S must be at most"},
                      // A screenshot that cannot be written whole is an error, not a cut-off file.
                      BadLine{"shot /dev/full\n", "shot: cannot write /dev/full: No space left on device"},
                      BadLine{"shot /nonexistent/a.png\n", "shot: cannot create /nonexistent/a.png"},
                      // Record commands wait for the record: before it, nothing is saved.
                      BadLine{"set gold 5\n", "no record is loaded yet"},
                      BadLine{"until Game\ntap Canvas/ReinforcePanel/Close\n",
                              "the control at path 'Canvas/ReinforcePanel/Close' is not active"},
                      BadLine{"until Game\ndown Canvas/PatPanel/Buy0\n",
                              "the control at path 'Canvas/PatPanel/Buy0' is not active"},
                      // A drag's finger lands where a player's would, or the script is told.
                      BadLine{"drag Canvas/Nowhere 0 10\n", "no node at path 'Canvas/Nowhere'"},
                      BadLine{"drag Canvas/AttackArea 0 nan\n", "drag: DY must be"},
                      BadLine{"until Game\ndrag Canvas/EquipmentPanel/HelmetPage 0 10\n",
                              "drag: the node at path 'Canvas/EquipmentPanel/HelmetPage' is not active"},
                      BadLine{"until Game\ndrag Canvas/AttackArea 0 10\n",
                              "drag: the middle of 'Canvas/AttackArea' is covered by 'Canvas/Tutorial"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return test::nameFromWords(info.param.script); });

TEST_F(Automation, NewFolderCreatesTheRecordThenLoadsGame) {
  RunResult first = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const test::Json& dump = test::JsonLines(first.out).dump();
  EXPECT_EQ(dump.string("scene"), "Game") << first.out;
  EXPECT_EQ(dump.integer("record.wearWeapon"), 99);
  // One number for each place of userInfo's Helmet array: a new record owns entry 0 and no other.
  // The list must grow with the array.
  std::vector<double> helmets(26, 0);
  helmets[0] = 1;
  EXPECT_EQ(dump.numbers("record.Helmet"), helmets);

  RunResult second = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // Without this, two dumps lacking a record would compare equal as empty texts and the next line
  // would pass.
  EXPECT_TRUE(firstRecord(second.out).parsed());
  EXPECT_EQ(firstRecord(second.out).text(), firstRecord(first.out).text());
}

TEST_F(Automation, GameBecomesActiveAboutHalfASecondAfterSignIn) {
  RunResult r = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Stays empty when the dump has no such number; the assertion after it ends the test before the
  // value is dereferenced.
  const std::optional<double> time = test::JsonLines(r.out).dump().number("time");
  ASSERT_TRUE(time) << r.out;
  EXPECT_GE(*time, 0.5);
  EXPECT_LE(*time, 0.65);
}

// A value the program does not know ends the run with 2, as the BadScripts rows show, so exit code
// 0 means that each of these lines was accepted.
TEST_F(Automation, EveryLocalServiceCanBeSteered) {
  RunResult r = runGame(dir_,
                        "service signin ok\nservice cloud empty\nservice video none\n"
                        "service video skipped\nservice video finished\nuntil Game\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(Automation, RefusedSignInStaysOnTheFailPanel) {
  // Runs a fixed count of frames instead of waiting for a scene, since with sign-in refused the
  // Game scene is not expected to come.
  RunResult r = runGame(dir_, "service signin fail\nframes 90\nui Canvas/FailPanel\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::JsonLines lines(r.out);
  EXPECT_EQ(lines.ui("Canvas/FailPanel").boolean("active"), true) << r.out;
  EXPECT_EQ(lines.dump().string("scene"), "Splash");
  // The limit of 3 seconds turns the scene's absence into an error exit; the same folder is used
  // again, so the last run below would see anything these two had stored.
  RunResult wait = runGame(dir_, "service signin fail\nuntil Game 3\n");
  EXPECT_EQ(wait.exitCode, 2);
  // Nothing was stored: the next start with sign-in working makes a new record.
  RunResult later = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(firstRecord(later.out).integer("wearWeapon"), 99);
}

TEST_F(Automation, SameSeedAndScriptGiveTheSameOutput) {
  // SHOT is a placeholder that scriptFor replaces with the name of the run's own folder, so both
  // pictures land in `dir_` under different names and can be compared.
  const std::string script =
      "until Game\nframes 30\ntree\ndump\nshot " + dir_ + "/SHOT.png\nframes 45\ndump\n";
  // Two fresh folders, because a record left by the first run would give the second a different
  // start.
  std::string a = makeTempDir("gi-det"), b = makeTempDir("gi-det");
  auto scriptFor = [&](const std::string& d) {
    std::string s = script;
    s.replace(s.find("SHOT"), 4, d.substr(d.rfind('/') + 1));
    return s;
  };
  RunResult ra = runGame(a, scriptFor(a), 42);
  RunResult rb = runGame(b, scriptFor(b), 42);
  ASSERT_EQ(ra.exitCode, 0) << ra.err;
  ASSERT_EQ(rb.exitCode, 0) << rb.err;
  EXPECT_EQ(ra.out, rb.out);
  std::string pa = readFile(dir_ + "/" + a.substr(a.rfind('/') + 1) + ".png");
  std::string pb = readFile(dir_ + "/" + b.substr(b.rfind('/') + 1) + ".png");
  // Two pictures that could not be read would both be empty and compare equal, so one is checked
  // to hold something.
  EXPECT_FALSE(pa.empty());
  EXPECT_EQ(pa, pb);
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST_F(Automation, FieldStageIsPlayedByHoldingTheAttackArea) {
  // Asks for the level text twice, before and after the tutorial is closed; the indexes 0 and 1
  // below tell the two answers apart. The attack area is held for two seconds, and the player is
  // looked at while the finger is still down.
  RunResult r = runGame(dir_,
                        "until Game\nframes 30\nui Canvas/Tutorial\nui Canvas/Top/Level\n"
                        "tap Canvas/Tutorial/Close\nframes 2\nui Canvas/Top/Level\n"
                        "down Canvas/AttackArea\nseconds 2\nui World/Player\n"
                        "up Canvas/AttackArea\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The tutorial is up and the status is not filled in until it is closed.
  const test::JsonLines lines(r.out);
  EXPECT_EQ(lines.ui("Canvas/Tutorial").boolean("active"), true) << r.out;
  EXPECT_EQ(lines.ui("Canvas/Top/Level", 0).string("text"), "") << r.out;
  EXPECT_EQ(lines.ui("Canvas/Top/Level", 1).string("text"), "LV.1") << r.out;
  EXPECT_EQ(lines.ui("World/Player").string("animation").value_or("").rfind("attack ", 0), 0u)
      << "the avatar swings: " << lines.ui("World/Player").text();
  // The first monsters fall within two seconds and pay sevenfold.
  const test::Json& record = lines.dump(-1);
  // An empty optional compares less than any number, so a missing field fails here instead of
  // passing unnoticed.
  EXPECT_GE(record.integer("record.tMonster"), 2) << record.text();
  // The -1 stands for a missing field and fails the checks below, which ask for more than zero and
  // a multiple of seven. A sum of payments that are each multiplied by seven is itself divisible
  // by seven.
  const int64_t gold = record.integer("record.gold").value_or(-1);
  const int64_t exp = record.integer("record.exp").value_or(-1);
  EXPECT_GT(gold, 0);
  EXPECT_EQ(gold % 7, 0);
  EXPECT_GT(exp, 0);
  EXPECT_EQ(exp % 7, 0);
}

// Replaces the stored record's text, as a damaged disk or an old version might leave it.
void storeRecordText(const std::string& dir, const std::string& text) {
  // Meant to be called between runs, not while a game has the folder. The store is closed when
  // `prefs` goes out of scope. A failed ASSERT leaves this helper but not the test that called it,
  // which then goes on with the old text.
  std::string error;
  auto prefs = SqlitePreferences::open(dir, &error);
  ASSERT_TRUE(prefs) << error;
  prefs->set("json", text);
  prefs->flush();
}

TEST_F(Automation, DamagedRecordIsKeptAsideAndTheGameStarts) {
  // Three kinds of damage: an object cut off in the middle, sound JSON with values of the wrong
  // type, and a mebibyte of noise.
  const std::string truncated = "{\"Id\":\"x\",\"userName\":\"y\",\"stagetype\":0,\"userLv\":3";
  const std::string wrongTypes = "{\"gold\":\"lots\",\"Helmet\":7}";
  std::string garbage(1 << 20, '\0');
  // Fills the text with repeatable printable characters: the remainder runs from 0 to 89, so the
  // codes run from 32 (a space, at i = 0) to 121 ('y', at i = 1, where 7919 % 90 is 89). A failure
  // can thus be repeated exactly.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char(' ' + (i * 7919) % 90);
  for (const std::string& bad : {truncated, wrongTypes, garbage}) {
    SCOPED_TRACE(bad.substr(0, 40));
    // Starts each kind from an empty folder. A file kept aside in the round before would otherwise
    // break the count of one below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    RunResult first = runGame(dir_, "until Game\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string idBefore;
    {
      // The inner block closes the store before the text is replaced and the next game starts.
      std::string error;
      auto prefs = SqlitePreferences::open(dir_, &error);
      ASSERT_TRUE(prefs) << error;
      idBefore = prefs->get("id").value_or("");
    }
    ASSERT_FALSE(idBefore.empty());
    storeRecordText(dir_, bad);

    RunResult second = runGame(dir_, "until Game\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(test::JsonLines(second.out).dump().string("scene"), "Game") << second.out;
    // The unreadable text is kept word for word beside the store.
    std::vector<fs::path> kept;
    // The file's name is matched by its beginning, because what follows "record-unreadable-" is
    // not fixed here.
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("record-unreadable-", 0) == 0)
        kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0].string()), bad);
    std::string error;
    auto prefs = SqlitePreferences::open(dir_, &error);
    ASSERT_TRUE(prefs) << error;
    // The player id has a key of its own, apart from the "json" key that was overwritten, so it
    // can be compared across the damage.
    EXPECT_EQ(prefs->get("id").value_or(""), idBefore) << "the player id is not lost";
  }
}

TEST_F(Automation, ASetBeforeTheRecordIsLoadedLeavesTheStoredRecordAlone) {
  // Stores two values that differ from a new record's, so that a later run can tell an untouched
  // record from one made afresh.
  ASSERT_EQ(runGame(dir_, "until Game\nset gold 5000\nset userLv 7\n").exitCode, 0);
  // There is no "until Game" before the set, so the command meets a program without a record. Had
  // it been saved, the last run would show userLv 3, or the gold lost.
  RunResult early = runGame(dir_, "set userLv 3\n");
  EXPECT_EQ(early.exitCode, 2);
  EXPECT_NE(errorLine(early.err).find("set: no record is loaded yet"), std::string::npos) << early.err;
  RunResult later = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(later.exitCode, 0) << later.err;
  const test::Json record = firstRecord(later.out);
  EXPECT_EQ(record.integer("gold"), 5000) << record.text();
  EXPECT_EQ(record.integer("userLv"), 7) << record.text();
}

TEST_F(Automation, UntilReturnsOnceTheScenesStartUpHasRun) {
  // The tutorial of a new record is shown by the stage's start-up: usable at once.
  RunResult r = runGame(dir_, "until Game\nui Canvas/Tutorial\nuntil Game\nui Canvas/Tutorial\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::JsonLines lines(r.out);
  // The first line of output being the tutorial's shows that "until" itself prints nothing ahead
  // of it.
  EXPECT_EQ(lines.all().front().string("path"), "Canvas/Tutorial") << r.out;
  EXPECT_EQ(lines.ui("Canvas/Tutorial", 0).boolean("active"), true) << r.out;
  EXPECT_EQ(lines.ui("Canvas/Tutorial", 1).boolean("active"), true)
      << "an until on the started scene runs no frame";
}

// The example of docs/automation.md, as the page shows it.
std::string docsExample() {
  // Reads the page from the source tree and collects the indented lines between the Example
  // heading and the next heading of that level. A page without the heading gives empty text, which
  // the calling test catches by looking for the script's first commands.
  const std::string page = readFile(std::string(GOLDIRON_SOURCE_DIR) + "/docs/automation.md");
  const size_t at = page.find("## Example\n");
  if (at == std::string::npos) return {};
  const size_t end = page.find("\n## ", at + 1);
  std::string script;
  size_t line = page.find('\n', at) + 1;
  while (line < end) {
    size_t next = page.find('\n', line);
    if (next == std::string::npos || next > end) next = end;
    // Takes lines indented by four spaces and strips the indent, so "    until Game" becomes
    // "until Game"; prose and blank lines between them are dropped.
    if (page.compare(line, 4, "    ") == 0) script += page.substr(line + 4, next - line - 4) + "\n";
    line = next + 1;
  }
  return script;
}

TEST_F(Automation, TheDocumentedExampleRunsAsWritten) {
  const std::string script = docsExample();
  ASSERT_NE(script.find("until Game\ntap Canvas/Tutorial/Close\n"), std::string::npos) << script;
  // The example names its picture without a folder, so the game is run in a directory of its own,
  // where field.png can be found and removed afterwards.
  const std::string work = makeTempDir("gi-example");
  RunResult r = runGameIn(work, dir_, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::Json record = firstRecord(r.out);
  EXPECT_EQ(record.integer("tutorial"), 1) << "the tutorial was closed: " << record.text();
  EXPECT_GE(record.integer("tMonster"), 1) << record.text();
  EXPECT_GT(record.integer("gold"), 0) << record.text();
  const std::string png = readFile(work + "/field.png");
  // These eight bytes are the signature that opens a PNG file.
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  fs::remove_all(work);
}

TEST_F(Automation, AnErrorAboutAHugeLineIsOneShortLine) {
  // The path is a mebibyte long. An error quoting it whole would be as long, so the limit of 400
  // below shows that it was shortened, while the "xxx" shows that its start is still quoted.
  RunResult r = runGame(dir_, "tap " + std::string(1 << 20, 'x') + "\n");
  EXPECT_EQ(r.exitCode, 2);
  const std::string line = errorLine(r.err);
  EXPECT_NE(line.find("no node at path 'xxx"), std::string::npos) << r.err.substr(0, 200);
  EXPECT_LT(line.size(), 400u);
}

// The exit codes follow the shell's convention of 128 plus the signal's number: SIGHUP is 1 and
// gives 129, SIGINT 2 gives 130, SIGQUIT 3 gives 131 and SIGTERM 15 gives 143.
struct StopCase {
  int signal;
  int exitCode;
  bool window;
};

// Its result becomes part of a test's name, so it must be made of letters and digits; a signal not
// listed falls back to its number.
std::string signalName(int signal) {
  switch (signal) {
    case SIGINT: return "Int";
    case SIGTERM: return "Term";
    case SIGHUP: return "Hup";
    case SIGQUIT: return "Quit";
  }
  return std::to_string(signal);
}

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << "SIG" << signalName(c.signal) << (c.window ? " in a window" : " headless");
}

class StopSignals : public Automation, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSignals, EndTheGameCleanly) {
  const StopCase& c = GetParam();
  ASSERT_EQ(runGame(dir_, "until Game\nset gold 777\n").exitCode, 0);
  RunningGame game;
  // Lies beside the data folder and not in it, so TearDown does not remove it and the test has to.
  const std::string script = dir_ + "-script.txt";
  if (c.window) {
    game = startGame({"--data-dir", dir_}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    // Any line on stderr: the game has started, its handlers are in place.
    ASSERT_FALSE(readLine(game.err).empty());
  } else {
    // The temporary stream is closed at the end of this statement, so the script is whole before
    // the game starts. Its last line asks for the largest frame count allowed, which keeps the
    // game busy until the signal comes.
    std::ofstream(script) << "until Game\ndump\nframes 1000000000\n";
    game = startGame({"--headless", "--data-dir", dir_, "--script", script});
    // Waits for the dump before the signal is sent: by then the record is loaded and the game is
    // inside its script.
    const test::Json dump(readLine(game.out));
    ASSERT_EQ(dump.integer("record.gold"), 777) << dump.text();
  }
  kill(game.pid, c.signal);
  EXPECT_EQ(waitExit(game), c.exitCode) << "-1: killed by the signal instead of ending";
  fs::remove(script);
  // The store was closed and the folder's lock let go: the next start loads the record.
  RunResult next = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(firstRecord(next.out).integer("gold"), 777);
}

INSTANTIATE_TEST_SUITE_P(Table, StopSignals,
                         // A closed terminal sends SIGHUP; Ctrl-\\ SIGQUIT.
                         ::testing::Values(StopCase{SIGINT, 130, false}, StopCase{SIGTERM, 143, false},
                                           StopCase{SIGTERM, 143, true}, StopCase{SIGHUP, 129, false},
                                           StopCase{SIGHUP, 129, true}, StopCase{SIGQUIT, 131, false}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                           // The signal alone would not do as a name, since SIGTERM and SIGHUP
                           // each occur twice; adding the mode gives TermHeadless and TermWindow.
                           return signalName(info.param.signal) +
                                  (info.param.window ? "Window" : "Headless");
                         });

TEST_F(Automation, AnOutputNobodyReadsAnyMoreEndsNothingUnsaved) {
  // A terminal closed under `goldiron ... | tee log`: the pipe's reader is gone.
  ASSERT_EQ(runGame(dir_, "until Game\nset gold 1\n").exitCode, 0);
  // With "-" as the script the commands come through the game's standard input, so the test
  // decides when they arrive.
  RunningGame game = startGame({"--headless", "--data-dir", dir_, "--script", "-"});
  // Closed before a command is sent, so the first dump already writes to a pipe without a reader.
  ASSERT_EQ(::close(game.out), 0);
  const std::string script = "until Game\ndump\nset gold 888\ndump\nset gold 999\n";
  ASSERT_EQ(write(game.in, script.data(), script.size()), ssize_t(script.size()));
  // The end of input ends the script; without it the game would go on waiting for commands.
  ASSERT_EQ(::close(game.in), 0);
  // The exit code itself is left open: what counts is that the process ended by itself.
  EXPECT_NE(waitExit(game), -1) << "killed by SIGPIPE, the last save with it";
  RunResult next = runGame(dir_, "until Game\ndump\n");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  // 999 is set after both dumps, so finding it stored shows that the script ran on past the failed
  // writes and that the last change was saved.
  EXPECT_EQ(firstRecord(next.out).integer("gold"), 999);
}

TEST_F(Automation, SecondStartOnTheSameFolderIsRefused) {
  // The first game's first output comes after it took the folder: no wait on the clock.
  RunningGame first = startGame({"--headless", "--data-dir", dir_, "--script", "-"});
  // The dump's line tells the test that the first game is up, and the huge frame count keeps it
  // there while the second one tries.
  const std::string script = "dump\nframes 1000000000\n";
  ASSERT_EQ(write(first.in, script.data(), script.size()), ssize_t(script.size()));
  ASSERT_TRUE(test::Json(readLine(first.out)).has("scene"));
  RunResult second = runGame(dir_, "dump\n");
  // Ends the first game before the results are checked, and waitExit collects it, so no process
  // stays behind. SIGKILL will do, as nothing it holds is looked at later.
  kill(first.pid, SIGKILL);
  waitExit(first);
  // A start refused for the folder ends with 1, apart from the 2 that bad options and scripts
  // give.
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
}

}  // namespace
}  // namespace gi::testing
