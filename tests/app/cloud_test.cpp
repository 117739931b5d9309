// The record's cloud copy played headless through the automation contract: the settings
// panel's cloud panel, the local game service's saved games, and what a player is left on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_game.h"
#include "state/nrbf_bytes.h"
#include "support/json_text.h"
#include "support/test_locales.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long kSeed = 21;  // one seed: one player id for every data folder

// A new data folder first shows the tutorial; a later start goes straight to the stage.
const std::string kStart = "until Game\nframes 1\ntap Canvas/Tutorial/Close\nframes 1\n";
const std::string kAgain = "until Game\nframes 1\n";
const std::string kOpenCloud =
    "tap Canvas/Menu/SettingsButton\nframes 1\ntap Canvas/SettingsPanel/Cloud\nframes 1\n";
const std::string kSave = kOpenCloud + "tap Canvas/CloudPanel/Save\nframes 6\n";
const std::string kLoad = kOpenCloud + "tap Canvas/CloudPanel/Load\nseconds 1\n";

// The record of a run's nth dump (the last by default), as stored.
test::Json recordOf(const std::string& out, int nth = -1) {
  return test::Json(test::JsonLines(out).dump(nth).compact("record").value_or(""));
}

// Whether the run's `ui` line of `path` found it shown.
bool shown(const std::string& out, const std::string& path) {
  return test::JsonLines(out).ui(path).boolean("active") == true;
}

class CloudPlayed : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = makeTempDir("gi-cloud-a");
    second_ = makeTempDir("gi-cloud-b");
  }
  void TearDown() override {
    fs::remove_all(first_);
    fs::remove_all(second_);
  }
  RunResult play(const std::string& dir, const std::string& body) {
    RunResult r = runGame(dir, body, kSeed);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
  }
  // The same account on another device: the service's files (profile and saved games)
  // are the account's, the record's store is the device's.
  void signInElsewhere() {
    fs::copy(first_ + "/service", second_ + "/service",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  std::string first_, second_;
};

TEST_F(CloudPlayed, SaveThenLoadOnAnotherDeviceGivesTheSameRecord) {
  RunResult saved = play(first_, kStart +
                                     "set gold 12345\nset userLv 7\nset Helmet[3] 1\n"
                                     "set wearHelmet 3\nset tMonster 81\n" +
                                     kSave + "ui Canvas/SavePanel\nui Canvas/LoadingPanel\ndump\n");
  EXPECT_TRUE(shown(saved.out, "Canvas/SavePanel")) << saved.out;
  EXPECT_FALSE(shown(saved.out, "Canvas/LoadingPanel"));
  const std::string record = recordOf(saved.out).text();
  ASSERT_EQ(recordOf(saved.out).integer("gold"), 12345) << record;

  signInElsewhere();
  RunResult other = play(second_, kStart + "set gold 5\ndump\n");
  const std::string replaced = recordOf(other.out).text();
  EXPECT_NE(replaced, record);

  RunResult loaded = play(second_, kAgain + kLoad +
                                       "ui Canvas/NoticePanel/Text\nui Canvas/Top/Gold\n"
                                       "ui Canvas/LoadingPanel\ndump\n");
  EXPECT_EQ(recordOf(loaded.out).text(), record);
  // The field stage started again with it: its labels show the loaded record, and it
  // tells that the record it replaced was kept.
  const test::JsonLines lines(loaded.out);
  EXPECT_EQ(lines.ui("Canvas/Top/Gold").boolean("active"), true) << loaded.out;
  EXPECT_EQ(lines.ui("Canvas/Top/Gold").string("text"), "12,345") << loaded.out;
  EXPECT_NE(lines.ui("Canvas/NoticePanel/Text").string("text").value_or("").find("불러왔습니다"),
            std::string::npos)
      << loaded.out;
  EXPECT_FALSE(shown(loaded.out, "Canvas/LoadingPanel"));
  int kept = 0;
  for (const auto& e : fs::directory_iterator(second_)) {
    if (e.path().filename().string().rfind("record-before-cloud-load-", 0) != 0) continue;
    ++kept;
    EXPECT_EQ(test::Json(readFile(e.path().string())).compact(""), replaced);
  }
  EXPECT_EQ(kept, 1);

  // Stored locally as well: the next start has the cloud copy.
  RunResult next = play(second_, "until Game\ndump\n");
  EXPECT_EQ(recordOf(next.out).text(), record);
}

// The locale a run of the game is started in (LC_ALL), in the UTC time zone.
std::string childLocale;
void inChildLocale() {
  ::unsetenv("LANG");
  ::unsetenv("LC_TIME");
  ::setenv("LC_ALL", childLocale.c_str(), 1);
  ::setenv("TZ", "UTC0", 1);
}

// "Saved game at " and the moment of saving as the player's locale writes it, the fixed
// form only where none is set; the played time is the moment in milliseconds since 1970.
TEST_F(CloudPlayed, TheSavedGameCarriesItsDescriptionAndPlayedTime) {
  play(first_, kStart);
  for (const test::DateForm& form : test::dateForms()) {
    SCOPED_TRACE(form.locale);
    childLocale = test::testLocale(form.locale);
    if (childLocale.empty())
      GTEST_SKIP() << "no " << form.locale << " locale (the locales package is missing)";
    RunResult r = runGameAfter(inChildLocale, first_,
                               kAgain + "service clock 1704164645000\n" + kSave, kSeed);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    fs::path save;
    for (const auto& e : fs::directory_iterator(first_ + "/service/saves")) save = e.path();
    ASSERT_EQ(save.extension(), ".save");
    const std::string text = readFile(save.string());
    // The file's second line: its metadata.
    const size_t metaAt = text.find('\n') + 1;
    const test::Json meta(text.substr(metaAt, text.find('\n', metaAt) - metaAt));
    const std::string prefix = "Saved game at ";
    const std::string description = meta.string("description").value_or("");
    ASSERT_EQ(description.rfind(prefix, 0), 0u) << text;
    const std::string stamp = description.substr(prefix.size());
    EXPECT_EQ(test::notInForm(stamp, form), "") << stamp;
    EXPECT_EQ(meta.integer("playedMs"), 1704164645000) << text;
  }
}

// A failed request leaves the player on the failure panel with the record as it was.
TEST_F(CloudPlayed, FailuresEndOnTheFailPanelAndLeaveTheRecord) {
  // A saved game to load, so that "empty" and "fail" are what make the load fail.
  play(first_, kStart + "set gold 999\n" + kSave);
  struct Case {
    const char* what;
    std::string steps;
  };
  const Case cases[] = {
      {"load: opened but never written", "service cloud empty\n" + kLoad},
      {"load: the service fails", "service cloud fail\n" + kLoad},
      {"save: the service fails", "service cloud fail\n" + kSave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = play(first_, kAgain + "set gold 31\ndump\n" + c.steps +
                                   "ui Canvas/CloudFailPanel\nui Canvas/LoadingPanel\ndump\n");
    EXPECT_TRUE(shown(r.out, "Canvas/CloudFailPanel")) << r.out;
    EXPECT_FALSE(shown(r.out, "Canvas/LoadingPanel"));
    EXPECT_EQ(recordOf(r.out, 0).text(), recordOf(r.out).text());
    EXPECT_EQ(recordOf(r.out).integer("gold"), 31);
  }
  // The failed save changed nothing in the cloud: a load brings the earlier save back.
  RunResult r = play(first_, kAgain + kLoad + "dump\n");
  EXPECT_EQ(recordOf(r.out).integer("gold"), 999) << r.out;
}

// Whatever the cloud holds, bytes that are not a record never replace the record.
TEST_F(CloudPlayed, RefusedStreamsLeaveTheRecord) {
  play(first_, kStart + "set gold 77\n" + kSave);
  fs::path save;
  for (const auto& e : fs::directory_iterator(first_ + "/service/saves")) save = e.path();
  const std::string whole = readFile(save.string());
  const std::string stream = whole.substr(whole.find('\n', whole.find('\n') + 1) + 1);
  ASSERT_EQ(stream[0], '\0');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut", stream.substr(0, stream.size() - 1)},
      {"json", "{\"gold\":1}"},
      {"longer", stream + "x"},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    const std::string path = first_ + "/" + c.name + ".bin";
    std::ofstream(path, std::ios::binary) << c.bytes;
    files.push_back(path);
  }
  // Real streams of other objects.
  for (const char* real : {"0001.nrbf", "0514.nrbf"}) {
    const fs::path p = fs::path(GOLDIRON_NRBF_CORPUS) / real;
    ASSERT_TRUE(fs::exists(p)) << p;
    files.push_back(p.string());
  }
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    RunResult r = play(first_, kAgain + "set gold 5\n" + "service cloud-data " + f + "\n" + kLoad +
                                   "ui Canvas/CloudFailPanel\ndump\n");
    EXPECT_TRUE(shown(r.out, "Canvas/CloudFailPanel")) << r.out;
    EXPECT_EQ(recordOf(r.out).integer("gold"), 5) << r.out;
  }
  // The stream itself, given the same way, is read.
  const std::string good = first_ + "/good.bin";
  std::ofstream(good, std::ios::binary) << stream;
  RunResult r =
      play(first_, kAgain + "set gold 5\nservice cloud-data " + good + "\n" + kLoad + "dump\n");
  EXPECT_EQ(recordOf(r.out).integer("gold"), 77) << r.out;
}

// A copy whose root is not the record's class, or with a member named like a field that
// holds a value of another type, is refused whole: the failure panel, no notice, the
// record as it was and nothing kept aside. The same stream with the value typed right loads.
TEST_F(CloudPlayed, AMistypedOrForeignCopyIsRefusedWhole) {
  play(first_, kStart + kSave);
  using namespace test;
  // userLv 40 and `gold` written by `value`, a record after a member typed Object.
  auto stream = [](const char* root, const Bytes& value) {
    Bytes b;
    b.header(1).library(2, "Another.Writer, Version=3.0.0.0");
    b.u8(5).classInfo(1, root, {"userLv", "gold", "Helmet"})
        .u8(kPrimitive).u8(kObject).u8(kPrimitiveArray).u8(kInt32).u8(kInt32).i32(2);
    b.i32(40).append(value).ref(4).int32Array(4, {1, 1}).end();
    return b;
  };
  const std::string longText(1025, 'g');
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"gold-as-text", stream("userInfo", Bytes().string(3, "555"))},
      {"gold-as-double", stream("userInfo", Bytes().u8(8).u8(kDouble).f64(555))},
      {"gold-null", stream("userInfo", Bytes().null())},
      {"gold-past-int64", stream("userInfo", Bytes().u8(8).u8(kUInt64).le(~uint64_t(0), 8))},
      {"gold-a-list", stream("userInfo", Bytes().int32Array(3, {555}))},
      {"gold-long-text", stream("userInfo", Bytes().string(3, longText))},
      {"root-another-class", stream("userInfoBackup", Bytes().typedI64(555))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = first_ + "/" + c.name + ".bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data.data()), std::streamsize(c.bytes.data.size()));
    RunResult r = play(first_, kAgain + "set gold 31\ndump\nservice cloud-data " + file + "\n" +
                                   kLoad + "ui Canvas/CloudFailPanel\nui Canvas/NoticePanel\ndump\n");
    EXPECT_TRUE(shown(r.out, "Canvas/CloudFailPanel")) << r.out;
    EXPECT_FALSE(shown(r.out, "Canvas/NoticePanel")) << r.out;
    EXPECT_EQ(recordOf(r.out, 0).text(), recordOf(r.out).text());
    EXPECT_EQ(recordOf(r.out).integer("gold"), 31) << r.out;
  }
  for (const auto& e : fs::directory_iterator(first_))
    EXPECT_NE(e.path().filename().string().rfind("record-before-cloud-load-", 0), 0u) << e.path();

  const std::string good = first_ + "/good.bin";
  const Bytes right = stream("userInfo", Bytes().typedI64(555));
  std::ofstream(good, std::ios::binary)
      .write(reinterpret_cast<const char*>(right.data.data()), std::streamsize(right.data.size()));
  RunResult r = play(first_, kAgain + "service cloud-data " + good + "\n" + kLoad + "dump\n");
  EXPECT_EQ(recordOf(r.out).integer("gold"), 555) << r.out;
  EXPECT_EQ(recordOf(r.out).integer("userLv"), 40) << r.out;
}

}  // namespace
}  // namespace gi::testing
