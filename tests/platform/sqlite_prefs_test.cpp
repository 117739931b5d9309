/*
 * Runs the preference store on real files in a temporary folder and checks the outcome through a
 * new open, a separate connection or the raw bytes on disk. set() changes memory at once, while
 * flush() passes values on to be committed, so a test that looks at the file first calls
 * waitCommitted(). close() also saves what was set since the last flush. Where open() must refuse
 * a file, its bytes are compared before and after.
 */
#include "platform/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "support/stored_value.h"
#include "temp_dir.h"

namespace gi {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// -1 stands for a file that cannot be examined, apart from the 0 of an empty one.
long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

class SqlitePrefsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePreferences> open() {
    std::string error;
    auto p = SqlitePreferences::open(tmp.path(), &error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  std::string dbPath() const { return tmp.file(SqlitePreferences::kFileName); }
  // The fixture outlives the test body's locals, so a store held there is gone before its folder
  // is removed.
  test::TempDir tmp;
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopenExactly) {
  // Keys and values that would break SQL built from text, and bytes SQLite must keep.
  const std::pair<std::string, std::string> entries[] = {
      {"json", R"({"gold":12,"name":"골드"})"},
      {"id", ""},
      {"it's", "'); DROP TABLE prefs; --"},
      {"nul", std::string("a\0b", 3)},
  };
  {
    auto p = open();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->has("json"));
    for (auto& [k, v] : entries) p->set(k, v);
    // Puts a different value in the file, so that losing the later set in close() would show on
    // reopen.
    p->set("json", "overwritten first");
    p->flush();
    p->set("json", entries[0].second);  // set after the last flush: close() keeps it
    EXPECT_TRUE(p->close());
    EXPECT_EQ(p->get("json"), entries[0].second) << "memory still answers after close";
  }
  auto p = open();
  ASSERT_TRUE(p);
  for (auto& [k, v] : entries) {
    // The empty value under "id" must count as present; a missing key gives nullopt instead.
    EXPECT_TRUE(p->has(k)) << k;
    EXPECT_EQ(p->get(k), v) << k;
  }
  EXPECT_FALSE(p->has("absent"));
  EXPECT_EQ(p->get("absent"), std::nullopt);
}

TEST_F(SqlitePrefsTest, FlushReachesTheFileWithoutClose) {
  auto p = open();
  ASSERT_TRUE(p);
  p->set("json", "v1");
  p->flush();
  p->waitCommitted();
  // Another connection sees the commit: it is in the log, not only in our memory.
  EXPECT_EQ(test::storedValue(dbPath(), "json"), "v1");
  EXPECT_EQ(p->writeError(), "");
}

TEST_F(SqlitePrefsTest, WriteAheadLogStaysBounded) {
  auto p = open();
  ASSERT_TRUE(p);
  std::string value(600, 'x');
  for (int i = 0; i < 3000; ++i) {
    value[i % 600] = char('a' + i % 26);
    p->set("json", value);
    p->flush();
    if (i % 9 == 8) p->waitCommitted();  // one commit per flush at worst
  }
  // The loop last waits at i = 2996 (2996 % 9 = 8), so the flushes of 2997 to 2999 may still be
  // pending here.
  p->waitCommitted();
  p->waitDurable();
  EXPECT_GT(p->checkpoints(), 0u);
  // At most the commit that reached the limit goes past it.
  constexpr int kSlack = 16;
  EXPECT_LE(p->walFrames(), SqlitePreferences::kWalLimitFrames + kSlack);
  // The log is a 32-byte header, then for each frame a 24-byte header and a 4096-byte page; the
  // slack of 16 frames allows 65920 bytes more.
  EXPECT_LE(fileSize(dbPath() + "-wal"), 32L + (SqlitePreferences::kWalLimitFrames + kSlack) * (4096 + 24));
  ASSERT_TRUE(p->close());
  EXPECT_EQ(open()->get("json"), value);
}

// Without validHeader, bytes is the whole file and at is not used.
struct Damage {
  const char* name;
  bool validHeader;  // start from a real store, then spoil it
  std::string bytes;
  size_t at;
};

TEST_F(SqlitePrefsTest, DamagedFileIsAClearErrorAndIsKept) {
  const Damage cases[] = {
      {"not a database at all", false, "{\"gold\": 12}\n", 0},
      {"random bytes", false, std::string(8192, '\x5a'), 0},
      {"spoiled pages behind a valid header", true, std::string(4096, '\xff'), 4096},
  };
  for (const auto& c : cases) {
    std::string path = dbPath();
    std::remove(path.c_str());
    if (c.validHeader) {
      auto p = open();
      for (int i = 0; i < 200; ++i)
        p->set(std::string("k").append(std::to_string(i)), std::string(300, 'v'));
      ASSERT_TRUE(p->close());
      std::string bytes = readFile(path);
      // 200 values of 300 bytes make 60000, well past the 4096 + 4096 = 8192 needed, so replace()
      // overwrites in place: the first page and the file's length stay as they were.
      ASSERT_GT(bytes.size(), c.at + c.bytes.size());
      bytes.replace(c.at, c.bytes.size(), c.bytes);
      writeFile(path, bytes);
    } else {
      writeFile(path, c.bytes);
    }
    std::string before = readFile(path);
    std::string error;
    EXPECT_FALSE(SqlitePreferences::open(tmp.path(), &error)) << c.name;
    EXPECT_NE(error.find("damaged"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(readFile(path), before) << c.name << ": the file must be left as it was";
  }
}

TEST_F(SqlitePrefsTest, AStoreThatIsALinkIsRefusedAndWhereItPointsIsLeftAlone) {
  test::TempDir elsewhere;
  {
    // The target is a sound store, so a refusal cannot be put down to damage.
    std::string error;
    auto p = SqlitePreferences::open(elsewhere.path(), &error);
    ASSERT_TRUE(p) << error;
    p->set("json", "someone else's");
    ASSERT_TRUE(p->close());
  }
  const std::string target = elsewhere.file(SqlitePreferences::kFileName);
  const std::string before = readFile(target);
  ASSERT_EQ(::symlink(target.c_str(), dbPath().c_str()), 0);
  std::string error;
  EXPECT_FALSE(SqlitePreferences::open(tmp.path(), &error));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  EXPECT_EQ(readFile(target), before);
}

TEST_F(SqlitePrefsTest, SetsAfterCloseStayInMemoryOnly) {
  auto p = open();
  ASSERT_TRUE(p);
  p->set("a", "1");
  ASSERT_TRUE(p->close());
  p->set("a", "2");
  p->flush();
  EXPECT_EQ(p->get("a"), "2");
  // Destroying the store must not write the "2" either; the reopen finds what close() saved.
  p.reset();
  EXPECT_EQ(open()->get("a"), "1");
}

}  // namespace
}  // namespace gi
