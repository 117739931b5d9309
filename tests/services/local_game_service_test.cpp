/*
 * Exercises the local game service on a temporary directory: sign-in, achievements, scores, and
 * saved games with their conflict and damage handling. The fixture's helpers start a request, run
 * one engine frame and hand back the answer, because completions are delivered by the engine and
 * not inside the call. Tests often make a second service over the same directory to see what
 * reached the disk, since directory, engine, clock and log outlive a single service. A saved game
 * is opened first, then read or committed through the handle that the open gave; a successful
 * commit uses that handle up.
 */
#include "services/local/local_game_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "service_test_util.h"
#include "services/local/service_ids.h"

namespace gi {
namespace {

using testing_util::slurp;
using testing_util::spit;
namespace fs = std::filesystem;

class LocalServiceTest : public ::testing::Test {
 protected:
  // Builds a service on the shared directory and engine. The hooks capture the fixture, so a test
  // can move clock after the service is made and the next commit is stamped with the new time.
  std::unique_ptr<LocalGameService> make(uint64_t seed = 7) {
    LocalGameServiceSettings s;
    s.displayName = "시험";
    s.nowUnixMs = [this] { return clock; };
    s.log = [this](const std::string& line) { logLines.push_back(line); };
    return std::make_unique<LocalGameService>(engine, dir.path(), seed, s);
  }
  // Set up like the splash does, then sign in and wait for the answer.
  bool signIn(LocalGameService& svc, bool savedGames = true) {
    // The configuration carries the savedGames switch that openSavedGame depends on, and
    // initialize has to come before authenticate, or the sign-in answers false.
    svc.configure({savedGames, true});
    svc.initialize();
    svc.setDebugLog(false);
    svc.activate();
    // The optional tells an answer of false from no answer: the second fails the expectation below
    // as well as returning false.
    std::optional<bool> result;
    svc.authenticate([&](bool ok) { result = ok; });
    frame();
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
  }
  void frame() { engine.frame(1.f / 60); }
  std::string file(const std::string& rel) const { return dir.path() + "/service/" + rel; }

  // Takes the achievement by its number, 2 to 51, and runs one frame for the answer. No answer
  // within that frame reads as false.
  bool report(LocalGameService& svc, int n, double percent = 100) {
    std::optional<bool> r;
    svc.reportProgress(ids.achievement(n), percent, [&](bool ok) { r = ok; });
    frame();
    return r.value_or(false);
  }
  bool score(LocalGameService& svc, int64_t value, const std::string& board) {
    std::optional<bool> r;
    svc.reportScore(value, board, [&](bool ok) { r = ok; });
    frame();
    return r.value_or(false);
  }
  // Opens by name and runs one frame. The returned SavedGame carries the handle that read and
  // commit need, and the policy given here is the one that settles a conflict when that handle is
  // committed later.
  std::pair<SavedGameStatus, SavedGame> open(LocalGameService& svc, const std::string& name,
                                             ConflictPolicy policy = ConflictPolicy::LongestPlaytime) {
    std::optional<std::pair<SavedGameStatus, SavedGame>> r;
    svc.openSavedGame(name, DataSource::CacheOrNetwork, policy,
                      [&](SavedGameStatus s, SavedGame g) { r.emplace(s, g); });
    frame();
    EXPECT_TRUE(r.has_value());
    // Without an answer the caller gets InternalError, so its own check for Success fails too.
    return r.value_or(std::pair{SavedGameStatus::InternalError, SavedGame{}});
  }
  // Takes the game by value of its handle: the caller's copy is not updated, so the state after
  // the commit is found only in the returned SavedGame.
  std::pair<SavedGameStatus, SavedGame> commit(LocalGameService& svc, const SavedGame& game,
                                               std::vector<uint8_t> data,
                                               SavedGameChange change = {"saved", 1}) {
    std::optional<std::pair<SavedGameStatus, SavedGame>> r;
    svc.commitSavedGame(game, change, std::move(data),
                        [&](SavedGameStatus s, SavedGame g) { r.emplace(s, g); });
    frame();
    EXPECT_TRUE(r.has_value());
    return r.value_or(std::pair{SavedGameStatus::InternalError, SavedGame{}});
  }
  std::pair<SavedGameStatus, std::vector<uint8_t>> read(LocalGameService& svc,
                                                        const SavedGame& game) {
    std::optional<std::pair<SavedGameStatus, std::vector<uint8_t>>> r;
    svc.readSavedGame(
        game, [&](SavedGameStatus s, std::vector<uint8_t> d) { r.emplace(s, std::move(d)); });
    frame();
    return r.value_or(std::pair{SavedGameStatus::InternalError, std::vector<uint8_t>{}});
  }
  // Opens and reads in one go.
  std::vector<uint8_t> stored(LocalGameService& svc, const std::string& name) {
    // Opening takes a new handle, so this shows the current copy even after the caller's own
    // handle has ended. It also means that a pending steer is spent here.
    auto [status, game] = open(svc, name);
    EXPECT_EQ(status, SavedGameStatus::Success);
    return read(svc, game).second;
  }

  // Shared by the services a test makes. Those are locals of the test body, so they are gone
  // before the engine and the directory are destroyed.
  testing_util::TempDir dir;
  Engine engine;
  GameServiceIds ids = defaultServiceIds();
  // Unix milliseconds. It stands still until a test changes it, so modification times can be
  // compared exactly.
  int64_t clock = 1700000000000;
  std::vector<std::string> logLines;
};

TEST_F(LocalServiceTest, PlayerIdIsMadeOnceAndKeptAcrossInstances) {
  std::string first;
  {
    auto svc = make(7);
    EXPECT_EQ(svc->playerId(), "");  // nobody signed in yet
    ASSERT_TRUE(signIn(*svc));
    first = svc->playerId();
    // The prefix "local-" takes 6 of the 22 characters, which leaves 16 lower-case hex digits.
    ASSERT_EQ(first.size(), 22u) << first;
    EXPECT_EQ(first.substr(0, 6), "local-");
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef", 6), std::string::npos) << first;
    EXPECT_EQ(svc->playerName(), "시험");
  }
  // Another seed must not matter once the profile exists.
  auto again = make(99);
  ASSERT_TRUE(signIn(*again));
  EXPECT_EQ(again->playerId(), first);
}

TEST_F(LocalServiceTest, PlayerIdFollowsTheSeed) {
  auto idFor = [&](uint64_t seed) {
    // A directory for each call, so that no stored profile can supply the id in place of the seed.
    testing_util::TempDir other;
    LocalGameServiceSettings s;
    s.displayName = "x";
    LocalGameService svc(engine, other.path(), seed, s);
    svc.initialize();
    // A null callback is allowed: the sign-in still completes on the frame, and the id is there
    // afterwards.
    svc.authenticate(nullptr);
    frame();
    return svc.playerId();
  };
  EXPECT_EQ(idFor(42), idFor(42));
  EXPECT_NE(idFor(42), idFor(43));
}

// Every request answers on a later frame, never inside the call.
TEST_F(LocalServiceTest, CompletionsArriveOnALaterFrame) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  SavedGame game = open(*svc, "slot").second;

  struct Case {
    const char* what;
    std::function<void(LocalGameService&, std::function<void()>)> call;
  };
  // The callbacks ignore the status, so refused requests, such as the unknown achievement and the
  // bad name, are held to the same timing as accepted ones. The commit stands last because it ends
  // the handle that the read uses.
  const Case cases[] = {
      {"authenticate", [](auto& s, auto done) { s.authenticate([done](bool) { done(); }); }},
      {"progress",
       [&](auto& s, auto done) {
         s.reportProgress(ids.achievement(2), 100, [done](bool) { done(); });
       }},
      {"progress unknown",
       [](auto& s, auto done) { s.reportProgress("nope", 100, [done](bool) { done(); }); }},
      {"score",
       [&](auto& s, auto done) { s.reportScore(3, ids.levelBoard, [done](bool) { done(); }); }},
      {"open",
       [](auto& s, auto done) {
         s.openSavedGame("slot", DataSource::CacheOrNetwork, ConflictPolicy::LongestPlaytime,
                         [done](SavedGameStatus, SavedGame) { done(); });
       }},
      {"open bad name",
       [](auto& s, auto done) {
         s.openSavedGame("../x", DataSource::CacheOrNetwork, ConflictPolicy::LongestPlaytime,
                         [done](SavedGameStatus, SavedGame) { done(); });
       }},
      {"read",
       [&](auto& s, auto done) {
         s.readSavedGame(game, [done](SavedGameStatus, std::vector<uint8_t>) { done(); });
       }},
      {"commit",
       [&](auto& s, auto done) {
         s.commitSavedGame(game, {"x", 1}, {1, 2}, [done](SavedGameStatus, SavedGame) { done(); });
       }},
  };
  for (const Case& c : cases) {
    int calls = 0;
    c.call(*svc, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << c.what;
    frame();
    // A count and not a flag, so a completion delivered twice in the frame would show.
    EXPECT_EQ(calls, 1) << c.what;
  }
}

TEST_F(LocalServiceTest, CompletionAfterTheServiceIsGoneIsDropped) {
  auto svc = make();
  svc->initialize();
  bool called = false;
  svc->authenticate([&](bool) { called = true; });
  // The answer is still pending when the service goes. The engine lives on, so the next frame is
  // when a stale completion would run.
  svc.reset();
  frame();
  EXPECT_FALSE(called);
}

TEST_F(LocalServiceTest, FailedSignInMakesEveryReportFail) {
  auto svc = make();
  svc->setSignInResult(false);
  EXPECT_FALSE(signIn(*svc));
  EXPECT_FALSE(svc->signedIn());
  EXPECT_EQ(svc->playerId(), "");
  EXPECT_FALSE(report(*svc, 2));
  EXPECT_FALSE(score(*svc, 1, ids.levelBoard));
  // Not being signed in has its own status; a signed-in service without the saved games switch
  // gives InternalError instead.
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::AuthenticationError);
  EXPECT_FALSE(fs::exists(file("achievements.json")));
  EXPECT_FALSE(fs::exists(file("profile.json")));  // no profile made for a refused sign-in

  svc->setSignInResult(true);  // a later attempt may succeed
  // The helper calls configure and initialize again on the same service, so this also shows that a
  // repeated setup works.
  EXPECT_TRUE(signIn(*svc));
}

TEST_F(LocalServiceTest, SignInBeforeInitializeFails) {
  auto svc = make();
  std::optional<bool> r;
  svc->authenticate([&](bool ok) { r = ok; });
  frame();
  // An empty optional does not equal false, so this passes only if an answer came.
  EXPECT_EQ(r, false);
}

TEST_F(LocalServiceTest, UnlockedAchievementsPersist) {
  {
    auto svc = make();
    ASSERT_TRUE(signIn(*svc));
    EXPECT_TRUE(report(*svc, 10));
    EXPECT_TRUE(report(*svc, 51));
    EXPECT_TRUE(report(*svc, 12, 50));  // progress only
    EXPECT_TRUE(report(*svc, 10));      // again: still fine
    // A negative percentage is refused, and the achievement unlocked before stays unlocked, as the
    // second service shows.
    EXPECT_FALSE(report(*svc, 10, -1));
    std::optional<bool> r;
    // The raw id goes in directly because the report helper takes a number and looks it up in ids.
    svc->reportProgress("achievement_level_99", 100, [&](bool ok) { r = ok; });
    frame();
    EXPECT_EQ(r, false);
  }
  // There is no sign-in and not even initialize here: stored achievements are loaded on
  // construction, so unlocked can answer at once.
  auto svc = make();
  EXPECT_TRUE(svc->unlocked(ids.achievement(10)));
  EXPECT_TRUE(svc->unlocked(ids.achievement(51)));
  // The report of 50 percent was accepted, but that does not unlock the achievement.
  EXPECT_FALSE(svc->unlocked(ids.achievement(12)));
  EXPECT_FALSE(svc->unlocked(ids.achievement(11)));
}

TEST_F(LocalServiceTest, ScoresKeepTheBest) {
  {
    auto svc = make();
    ASSERT_TRUE(signIn(*svc));
    EXPECT_TRUE(score(*svc, 9, ids.levelBoard));
    // A lower score is a valid report and answers true, yet 9 stays the best.
    EXPECT_TRUE(score(*svc, 5, ids.levelBoard));
    EXPECT_EQ(svc->bestScore(ids.levelBoard), 9);
    // 2 to the power of 40 does not fit in 32 bits, so the value must keep its full width on the
    // way through the file.
    EXPECT_TRUE(score(*svc, int64_t(1) << 40, ids.promotionBoard));
    EXPECT_FALSE(score(*svc, 1, "leaderboard_elsewhere"));
    // The refused report must not create a board: there is no best score at all, rather than a
    // zero.
    EXPECT_EQ(svc->bestScore("leaderboard_elsewhere"), std::nullopt);
  }
  auto svc = make();
  EXPECT_EQ(svc->bestScore(ids.levelBoard), 9);
  EXPECT_EQ(svc->bestScore(ids.promotionBoard), int64_t(1) << 40);
}

TEST_F(LocalServiceTest, SavedGameRoundTripWithMetadata) {
  // The zero byte, the newline and 0xff would expose any step that treats the data as text or
  // stops at a separator.
  std::vector<uint8_t> bytes = {0, 1, 2, 0xff, '\n', 0x7f, 'a'};
  std::string id;
  {
    auto svc = make();
    ASSERT_TRUE(signIn(*svc));
    id = svc->playerId();
    auto [status, game] = open(*svc, id);
    // A game that was never written opens with Success; hasData is what tells it from a stored
    // one.
    ASSERT_EQ(status, SavedGameStatus::Success);
    EXPECT_EQ(game.name, id);
    EXPECT_FALSE(game.hasData);
    EXPECT_EQ(game.description, "");
    // Moved after the open, so the stamp must be taken at the commit. The value is 2024-01-02
    // 03:04:05 UTC, the time named in the description, and the 11045000 ms played are 3 h 4 min 5
    // s.
    clock = 1704164645000;
    // The description has a line break of its own, which must survive although the file separates
    // its header from the data by newlines.
    auto [committed, after] =
        commit(*svc, game, bytes, {"Saved game at 2024-01-02 03:04:05\nsecond line", 11045000});
    EXPECT_EQ(committed, SavedGameStatus::Success);
    EXPECT_TRUE(after.hasData);
    EXPECT_EQ(after.modifiedUnixMs, 1704164645000);
  }
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [status, game] = open(*svc, id);
  ASSERT_EQ(status, SavedGameStatus::Success);
  EXPECT_TRUE(game.hasData);
  EXPECT_EQ(game.description, "Saved game at 2024-01-02 03:04:05\nsecond line");
  EXPECT_EQ(game.playedMs, 11045000);
  EXPECT_EQ(game.modifiedUnixMs, 1704164645000);
  auto [readStatus, data] = read(*svc, game);
  EXPECT_EQ(readStatus, SavedGameStatus::Success);
  EXPECT_EQ(data, bytes);
  // One file per saved game, so that one replacement changes data and metadata together.
  std::vector<std::string> files;
  // A temporary file left over from the commit would be a second entry here and fail the
  // comparison.
  for (const auto& e : fs::directory_iterator(file("saves"))) files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{id + ".save"});
}

TEST_F(LocalServiceTest, NeverWrittenSavedGameReadsEmpty) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [status, game] = open(*svc, "fresh");
  ASSERT_EQ(status, SavedGameStatus::Success);
  auto [readStatus, data] = read(*svc, game);
  EXPECT_EQ(readStatus, SavedGameStatus::Success);
  EXPECT_TRUE(data.empty());
  // Neither opening nor reading may create the file.
  EXPECT_FALSE(fs::exists(file("saves/fresh.save")));
}

TEST_F(LocalServiceTest, CommittingOrReadingAGameNotOpenFails) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  SavedGame forged;
  forged.name = "unopened";
  // No game has been opened by this service yet, so a made-up handle must match nothing.
  forged.handle = 1;
  EXPECT_EQ(commit(*svc, forged, {1}).first, SavedGameStatus::BadInput);
  EXPECT_EQ(read(*svc, forged).first, SavedGameStatus::BadInput);
  EXPECT_FALSE(fs::exists(file("saves/unopened.save")));
  // A handle names one saved game only, and a commit ends it.
  auto [s, game] = open(*svc, "slot");
  // The copy keeps a valid handle but changes the name. It is refused without ending the handle,
  // since the commit of the unchanged game right after it succeeds.
  SavedGame other = game;
  other.name = "another";
  EXPECT_EQ(commit(*svc, other, {1}).first, SavedGameStatus::BadInput);
  EXPECT_EQ(commit(*svc, game, {1}).first, SavedGameStatus::Success);
  EXPECT_EQ(commit(*svc, game, {2}).first, SavedGameStatus::BadInput);
  // The one byte is from the first commit; the refused second one must not have written its 2.
  EXPECT_EQ(stored(*svc, "slot"), (std::vector<uint8_t>{1}));
}

TEST_F(LocalServiceTest, SavedGamesNeedTheConfiguration) {
  auto svc = make();
  // Signing in works without saved games; it is the open that fails.
  ASSERT_TRUE(signIn(*svc, /*savedGames=*/false));
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::InternalError);
}

TEST_F(LocalServiceTest, TooMuchDataIsRefused) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [s, game] = open(*svc, "slot");
  // One byte over the limit. The refusal has to come before anything is written, so no file may
  // appear.
  std::vector<uint8_t> big(LocalGameService::kMaxSavedGameBytes + 1, 1);
  EXPECT_EQ(commit(*svc, game, big).first, SavedGameStatus::BadInput);
  EXPECT_FALSE(fs::exists(file("saves/slot.save")));
}

TEST_F(LocalServiceTest, SavedGameNamesOutsideTheSafeSetAreRefused) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  // A name becomes a file name, as "slot" becomes saves/slot.save, so separators, dot names,
  // spaces, control characters and non-ASCII letters are refused. The last entry is given its
  // length so that the zero byte stays part of the name.
  const std::string refused[] = {"",
                                 "../escape",
                                 "a/b",
                                 "/abs",
                                 "a b",
                                 "..",
                                 ".",
                                 "이름",
                                 "x\n",
                                 "a\\b",
                                 std::string(101, 'a'),
                                 std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    EXPECT_FALSE(LocalGameService::validSaveName(name)) << name;
    EXPECT_EQ(open(*svc, name).first, SavedGameStatus::BadInput) << name;
  }
  // This is where "../escape" would land if it were joined to the saves directory unchecked.
  EXPECT_FALSE(fs::exists(dir.path() + "/service/escape.save"));
  // 100 characters is the longest name accepted; the list above refuses 101. Dots are allowed
  // inside a name, though "." and ".." are not names.
  for (const std::string& name :
       {std::string("local-0123abcd"), std::string("A_b.c-9"), std::string(100, 'z')}) {
    EXPECT_TRUE(LocalGameService::validSaveName(name)) << name;
    EXPECT_EQ(open(*svc, name).first, SavedGameStatus::Success) << name;
  }
}

// Each steer applies to the next saved game opened (and cloud data to the next read), then
// the service is itself again.
TEST_F(LocalServiceTest, SteeringAppliesToTheNextRequest) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  ASSERT_EQ(commit(*svc, open(*svc, "slot").second, {9, 9}, {"kept", 5}).first,
            SavedGameStatus::Success);

  // One open spends the steer: the first fails and the second succeeds with nothing reset in
  // between.
  svc->steerCloud(LocalGameService::CloudSteer::Fail);
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::InternalError);
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::Success);

  // The opened game looks never written and reads as empty, although the bytes 9, 9 are still
  // stored, as the end of the test shows.
  svc->steerCloud(LocalGameService::CloudSteer::Empty);
  auto [s1, empty] = open(*svc, "slot");
  EXPECT_EQ(s1, SavedGameStatus::Success);
  EXPECT_FALSE(empty.hasData);
  EXPECT_EQ(empty.description, "");
  auto [s2, data] = read(*svc, empty);
  EXPECT_EQ(s2, SavedGameStatus::Success);
  EXPECT_TRUE(data.empty());

  // The helper opens and reads once, which takes the substituted bytes. The read after it gives 9,
  // 9 again, so the stored copy was not changed.
  svc->setNextReadData({1, 2, 3});
  EXPECT_EQ(stored(*svc, "slot"), (std::vector<uint8_t>{1, 2, 3}));
  auto [s3, back] = open(*svc, "slot");
  EXPECT_EQ(back.description, "kept");
  EXPECT_EQ(read(*svc, back).second, (std::vector<uint8_t>{9, 9}));
}

// Two writers of one saved game (two devices of one player): when the copy changed after
// it was opened, the policy decides which version stays.
TEST_F(LocalServiceTest, ConflictingCommitsFollowThePolicy) {
  struct Case {
    ConflictPolicy policy;
    int64_t otherPlayed, thisPlayed;
    // The single data byte expected in the file: 'o' is what the other writer commits, 't' what
    // this one commits afterwards.
    uint8_t kept;
  };
  // With LongestPlaytime, 500 against 400 keeps the other copy, 400 against 500 replaces it, and a
  // tie goes to the later commit. MostRecent takes the later commit despite its shorter time, even
  // though the clock stands still and both carry the same stamp. UseOriginal keeps the copy
  // already stored despite the longer time of the new one.
  const Case cases[] = {
      {ConflictPolicy::LongestPlaytime, 500, 400, 'o'},
      {ConflictPolicy::LongestPlaytime, 400, 500, 't'},
      {ConflictPolicy::LongestPlaytime, 500, 500, 't'},
      {ConflictPolicy::MostRecent, 500, 400, 't'},
      {ConflictPolicy::UseOriginal, 400, 500, 'o'},
  };
  for (const Case& c : cases) {
    // Removes the copy left by the case before, so that "base" is the first version each time.
    fs::remove_all(file("saves"));
    auto first = make();
    auto second = make();
    ASSERT_TRUE(signIn(*first));
    ASSERT_TRUE(signIn(*second));
    ASSERT_EQ(commit(*first, open(*first, "slot").second, {'b'}, {"base", 100}).first,
              SavedGameStatus::Success);
    // Must be opened before the other service commits. That commit then changes the copy behind
    // this handle, which is what makes a conflict; opened afterwards, it would be a plain
    // overwrite.
    SavedGame mine = open(*first, "slot", c.policy).second;
    ASSERT_EQ(commit(*second, open(*second, "slot").second, {'o'}, {"other", c.otherPlayed}).first,
              SavedGameStatus::Success);
    auto [status, result] = commit(*first, mine, {'t'}, {"this", c.thisPlayed});
    // Losing to the stored version is no error: the status is Success either way, and the returned
    // game describes the version that stayed.
    EXPECT_EQ(status, SavedGameStatus::Success);
    EXPECT_EQ(stored(*first, "slot"), std::vector<uint8_t>{c.kept}) << int(c.policy);
    EXPECT_EQ(result.description, c.kept == 'o' ? "other" : "this");
  }
  // Without a change in between there is no conflict: a shorter played time is written.
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  // The last case left a copy with 400 played. The new one has 1 and still replaces it under the
  // default LongestPlaytime, because the policy is asked only when there is a conflict.
  ASSERT_EQ(commit(*svc, open(*svc, "slot").second, {'s'}, {"short", 1}).first,
            SavedGameStatus::Success);
  EXPECT_EQ(stored(*svc, "slot"), std::vector<uint8_t>{'s'});
}

// A crash while writing leaves the previous copy: what a killed write leaves behind is a
// temporary file, never the saved game itself; a write that fails reports it.
TEST_F(LocalServiceTest, AFailedOrInterruptedWriteLeavesThePreviousCopy) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  ASSERT_EQ(commit(*svc, open(*svc, "slot").second, {1, 1}).first, SavedGameStatus::Success);
  spit(file("saves/slot.save.tmp"), "half a new cop");  // a crash mid-write
  EXPECT_EQ(stored(*svc, "slot"), (std::vector<uint8_t>{1, 1}));

  // The file has to go first, since a directory cannot be created under a name already in use.
  fs::remove(file("saves/slot.save.tmp"));
  // A directory in its place blocks the temporary file even for a user whom file permissions would
  // not stop.
  fs::create_directory(file("saves/slot.save.tmp"));  // the temporary file cannot be made
  EXPECT_EQ(commit(*svc, open(*svc, "slot").second, {2}).first, SavedGameStatus::InternalError);
  EXPECT_EQ(stored(*svc, "slot"), (std::vector<uint8_t>{1, 1}));
}

TEST_F(LocalServiceTest, ADamagedSavedGameIsKeptAsideAndReadsAsNeverWritten) {
  // In turn: no known first line, a description of the wrong type, a header that promises 5 bytes
  // where 3 follow, and a header that is cut off.
  const std::string cases[] = {
      "not a saved game",
      "goldiron-saved-game 1\n{\"description\": 3}\n",
      "goldiron-saved-game 1\n{\"description\":\"d\",\"playedMs\":1,\"modifiedUnixMs\":1,"
      "\"revision\":1,\"bytes\":5}\nabc",
      "goldiron-saved-game 1\n{\"description\":\"d\"",
  };
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  for (const std::string& garbage : cases) {
    // Also clears the copy set aside by the case before, so that this one gets the plain
    // ".damaged" name that is read below.
    fs::remove_all(file("saves"));
    spit(file("saves/slot.save"), garbage);
    auto [s, game] = open(*svc, "slot");
    EXPECT_EQ(s, SavedGameStatus::Success);
    EXPECT_FALSE(game.hasData) << garbage;
    EXPECT_TRUE(read(*svc, game).second.empty());
    EXPECT_EQ(slurp(file("saves/slot.save.damaged")), garbage);
  }
}

// A damaged file starts afresh on its own; the others keep their content, and the
// damaged bytes are kept beside it.
TEST_F(LocalServiceTest, DamagedServiceFileGivesFreshStateAndKeepsTheCopy) {
  struct Case {
    const char* file;
    const char* garbage;
  };
  // Each file comes twice. The second entry is always well-formed JSON with unusable content: a
  // number for an achievement, a word for a score, a player id that is not of the expected form.
  const Case cases[] = {
      {"achievements.json", "{\"achievements\": [1,"},
      {"achievements.json", "{\"achievements\": {\"x\": 5}}"},
      {"scores.json", "\x01\x02 not json"},
      {"scores.json",
       "{\"boards\": {\"leaderboard_level\": {\"best\": \"nine\", \"atUnixMs\": 1}}}"},
      {"profile.json", "[]"},
      {"profile.json", "{\"playerId\": \"../../etc\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(": ") + c.garbage);
    fs::remove_all(dir.path() + "/service");
    std::string id;
    {
      auto svc = make();
      ASSERT_TRUE(signIn(*svc));
      id = svc->playerId();
      ASSERT_TRUE(report(*svc, 5));
      ASSERT_TRUE(score(*svc, 4, ids.levelBoard));
    }
    spit(file(c.file), c.garbage);
    // Drops the lines of the first service, so that logLines[0] below comes from the one that
    // finds the damage.
    logLines.clear();
    auto svc = make(1234);  // a new profile would get a new id
    ASSERT_TRUE(signIn(*svc));
    const std::string name = c.file;
    // Each of these three checks turns only for its own file. With scores.json damaged, the
    // achievement and the player id are still there and the best score is gone.
    EXPECT_EQ(svc->unlocked(ids.achievement(5)), name != "achievements.json");
    EXPECT_EQ(svc->bestScore(ids.levelBoard).has_value(), name != "scores.json");
    EXPECT_EQ(svc->playerId() == id, name != "profile.json");
    EXPECT_EQ(slurp(file(name + ".damaged")), c.garbage);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("damaged"), std::string::npos) << logLines[0];
  }
}

TEST_F(LocalServiceTest, SecondDamageKeepsBothCopies) {
  spit(file("scores.json"), "one");
  // Constructing the service is enough to load the file and set it aside, so the object can be
  // dropped at once.
  make();
  spit(file("scores.json"), "two");
  make();
  EXPECT_EQ(slurp(file("scores.json.damaged")), "one");
  // A name already taken gets a number, so the first copy is not overwritten.
  EXPECT_EQ(slurp(file("scores.json.damaged-2")), "two");
}

TEST_F(LocalServiceTest, DisplayNameFromTheSettingsFile) {
  spit(file("settings.json"), "{\"displayName\": \"강철손\"}");
  ::unsetenv("GOLDIRON_PLAYER_NAME");
  // The settings passed in are empty, so the name comes from settings.json. The variable is
  // cleared first because a value from the surrounding environment would win over the file.
  LocalGameService svc(engine, dir.path(), 1, {});
  EXPECT_EQ(svc.displayName(), "강철손");
  ::setenv("GOLDIRON_PLAYER_NAME", "환경이름", 1);
  // The file is still there, so this shows that the environment takes precedence.
  LocalGameService fromEnv(engine, dir.path(), 1, {});
  EXPECT_EQ(fromEnv.displayName(), "환경이름");
  ::unsetenv("GOLDIRON_PLAYER_NAME");
}

}  // namespace
}  // namespace gi
