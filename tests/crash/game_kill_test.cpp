// Plays the game headless for real (an attack held, reinforcements bought, its timers
// running) and SIGKILLs it at random moments. The game tells what its store commits on
// a pipe (GOLDIRON_PREFS_REPORT_FD); after each kill the store must hold, for every
// key, the value of its last commit or of the commit under way, whole, and the next
// start must load that record as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "crash_child.h"
#include "platform/prefs_report.h"
#include "platform/sqlite_prefs.h"
#include "platform/temp_dir.h"
#include "state/record_json.h"

namespace gi {
namespace {

std::string playScript() {
  std::string s =
      "until Game\n"
      "set tutorial 1\n"
      // Offers pay goldiron for the pets and start their 300-second count-downs.
      "service video finished\n"
      "tap Canvas/Offers/Offer0\n"
      "frames 30\n"
      "tap Canvas/Offers/Offer1\n"
      "frames 30\n"
      "down Canvas/AttackArea\n";
  for (int i = 0; i < 200; ++i)
    s +=
        "seconds 6\n"
        "tap Canvas/Menu/ReinforceButton\n"
        "frames 1\n"
        "down Canvas/ReinforcePanel/Buy0\n"
        "seconds 1\n"
        "up Canvas/ReinforcePanel/Buy0\n"
        "down Canvas/ReinforcePanel/Buy2\n"
        "seconds 0.5\n"
        "up Canvas/ReinforcePanel/Buy2\n"
        "tap Canvas/ReinforcePanel/Close\n"
        "frames 1\n"
        "tap Canvas/Menu/PetButton\n"
        "frames 1\n"
        "down Canvas/PatPanel/Buy0\n"
        "seconds 0.3\n"
        "up Canvas/PatPanel/Buy0\n"
        "tap Canvas/PatPanel/Close\n"
        "frames 1\n";
  return s;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string hex(uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Per key, the hash of its last committed value and of the one being committed.
struct Commits {
  std::map<std::string, std::string> committed;
  std::map<std::string, std::string> inFlight;
  int commits = 0;

  void add(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    uint64_t seq = 0;
    in >> word >> seq;
    if (word == "begin") {
      inFlight.clear();
      std::string key, hash;
      while (in >> key >> hash) inFlight[key] = hash;
    } else if (word == "commit") {
      for (auto& [k, h] : inFlight) committed[k] = h;
      inFlight.clear();
      ++commits;
    } else if (word == "fail") {
      inFlight.clear();
    }
  }
};

TEST(GameKill, KilledAtRandomTheNextStartLoadsTheLastCommittedSave) {
  test::TempDir tmp;
  const std::string dir = tmp.file("data");
  std::filesystem::create_directory(dir);
  const std::string script = tmp.file("play.txt");
  std::ofstream(script) << playScript();
  const std::string out = tmp.file("out.txt");
  std::mt19937 rng(20240613);

  std::map<std::string, std::string> stored;  // key (as reported) -> hash, after the last kill
  int withCommits = 0;
  std::string last;
  constexpr int kKills = 100;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::Child child = test::spawnChild(
        {GOLDIRON_BINARY, "--headless", "--data-dir", dir, "--seed", std::to_string(round + 1),
         "--script", script},
        {"GOLDIRON_PREFS_REPORT_FD=" + std::to_string(test::kReportFd)}, out);
    ASSERT_GT(child.pid, 0);
    const test::KillMoment moment = test::pickKillMoment(rng, round, 40);
    Commits story;
    story.committed = stored;
    std::string line;
    while (story.commits < moment.events && test::readLine(child.reports, line)) story.add(line);
    test::pause(moment.micros);
    const bool killed = test::killChild(child);
    while (test::readLine(child.reports, line)) story.add(line);
    close(child.reports);
    const std::string said = readText(out);
    ASSERT_TRUE(killed) << "the game stopped by itself:\n" << said;
    withCommits += story.commits > 0;

    // The record this start found was loaded as it was: never replaced, never lost.
    for (const char* complaint : {"unreadable", "kept the stored record", "record-"})
      EXPECT_EQ(said.find(complaint), std::string::npos) << said;
    if (stored.count("json")) {
      EXPECT_EQ(said.find("no stored record"), std::string::npos) << said;
    }

    std::string error;
    auto prefs = SqlitePreferences::open(dir, &error);
    ASSERT_TRUE(prefs) << error;
    std::map<std::string, std::string> now;
    for (const auto& [key, hash] : story.committed) {
      auto value = prefs->get(key);  // keys the game uses need no %XX decoding
      ASSERT_TRUE(value) << key << " was committed, yet is gone";
      const std::string h = hex(prefsValueHash(*value));
      auto flight = story.inFlight.find(key);
      const bool ok = h == hash || (flight != story.inFlight.end() && h == flight->second);
      EXPECT_TRUE(ok) << key << ": stored " << h << ", last committed " << hash;
      now[key] = h;
    }
    for (const auto& [key, hash] : story.inFlight) {
      auto value = prefs->get(key);
      if (!now.count(key) && value) now[key] = hex(prefsValueHash(*value));
    }
    if (auto json = prefs->get("json")) {
      RecordParse parsed = parseRecord(*json);
      EXPECT_TRUE(parsed.ok()) << parsed.error << "\n" << *json;
      last = *json;
    }
    stored = now;
    ASSERT_TRUE(prefs->close());
  }
  EXPECT_GE(withCommits, kKills / 2) << "most games must have saved before being killed";
  std::printf("record after %d kills: %s\n", kKills, last.c_str());
}

}  // namespace
}  // namespace gi
