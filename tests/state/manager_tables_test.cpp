/*
 * Checks the game's XML tables, both the packaged ones and the replacements that the data folder
 * can supply. The fixture gives the engine a fresh temporary directory as its data folder; a test
 * puts files there with `write` and then calls `Loadxml`, so a replacement must exist before that
 * call. Row counts and marker values then tell which source a table came from. The last test loads
 * no tables and checks instead how a data folder turns into a documents path per platform kind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "state/manager.h"
#include "state_fakes.h"

namespace gi {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  // The static instance outlives a single test, so it is cleared before the new manager is added.
  // Otherwise the new one would count as a duplicate and its node would be marked for destruction.
  TablesTest() {
    Manager::instance = nullptr;
    EngineConfig config;
    config.platform.dataDir = dir.str();
    engine = std::make_unique<Engine>(config);
    manager = &engine->root().addChild("GameManager").add<Manager>(Services{});
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }

  // Declared before the engine, so it is destroyed after it and the data folder exists for the
  // engine's whole life.
  test::TempDir dir;
  std::unique_ptr<Engine> engine;
  Manager* manager = nullptr;
};

TEST_F(TablesTest, PackagedTablesHaveTheSizesThePacingNeeds) {
  manager->Loadxml();
  const Manager& m = *manager;
  EXPECT_GE(m.userreinforce.r.size(), 500u);
  EXPECT_GE(m.usermonster.r.size(), 60u);
  EXPECT_GE(m.usermonster2.r.size(), 60u);
  EXPECT_EQ(m.userboss.r.size(), 30u);
  EXPECT_EQ(m.userboss2.r.size(), 10u);
  EXPECT_EQ(m.usermaxexp.r.size(), 50u);
  EXPECT_GE(m.usermaxexp2.r.size(), 100u);
  EXPECT_EQ(m.userpat.r.size(), 1002u);

  // The panel's fixed texts "+10%" and "+0.1%" describe these columns.
  for (std::size_t n = 0; n < m.userreinforce.r.size(); ++n) {
    const user_reinforce& row = m.userreinforce.r[n];
    ASSERT_EQ(row.probability, float(10 * n)) << n;
    // 0.1 has no exact binary form, hence a tolerance here and none for probability. Row 5 must
    // hold 0.5, and from row 1000 on the value stays at 100.
    ASSERT_NEAR(row.percent, std::min(100.0, 0.1 * double(n)), 1e-4) << n;
    ASSERT_LE(row.percent, 100.0f) << n;
    if (n > 0) {
      ASSERT_GT(row.gold, m.userreinforce.r[n - 1].gold) << n;
      // The stored step must agree with the running total, row by row. Row 0 has no predecessor
      // and is left out.
      ASSERT_EQ(row._increase, row.increase - m.userreinforce.r[n - 1].increase) << n;
    }
  }
  for (std::size_t i = 0; i < m.usermonster.r.size(); ++i) {
    EXPECT_EQ(m.usermonster.r[i].lv, int32_t(i + 1));
    EXPECT_GT(m.usermonster.r[i].hp, 0);
  }
  for (std::size_t i = 0; i < m.usermonster2.r.size(); ++i) {
    EXPECT_EQ(m.usermonster2.r[i].lv, int32_t(i + 1));
    EXPECT_EQ(m.usermonster2.r[i].gold, 0) << "the machine dungeon pays no gold";
  }
  // The first monster falls within two seconds of holding: at most 20 base hits.
  const int64_t firstHit = m.userreinforce.r[0].increase * 7;
  EXPECT_LE(m.usermonster.r[0].hp, 20 * firstHit);
  EXPECT_GT(m.usermaxexp.r[0].exp, 0);
  for (const auto& row : m.usermaxexp2.r) EXPECT_GT(row.exp, 0);
  // Stricter than the size check above: percent first reaches 100 at row 1000, so the last row
  // passes only if the table has at least 1001 rows.
  EXPECT_EQ(m.userreinforce.r.back().percent, 100.0f) << "the top level makes every hit critical";
  EXPECT_EQ(m.userpat.r[0].pat1, 0);
}

TEST_F(TablesTest, ReplacementsAreUsedEachForItsOwnTable) {
  write("xml_boss.xml",
        "<UnitSet><Unit>" + [] {
          std::string rows;
          for (int i = 0; i < 30; ++i)
            rows += "<boss><lv>" + std::to_string(i + 1) + "</lv><hp>7</hp></boss>";
          return rows;
        }() + "</Unit></UnitSet>");
  // The hp of 1 is a marker: if this row leaked in from the broken file, the check for more than 1
  // hp below would fail.
  write("xml_monster.xml", "<UnitSet><Unit><monster><hp>1</hp></monster>");  // not closed
  write("xml_pat.xml", "<UnitSet><Unit><pat><goldiron>x</goldiron></pat></Unit></UnitSet>");
  write("xml_exp.xml", "<UnitSet><Unit><exp><exp>5</exp></exp></Unit></UnitSet>");  // 1 of 50 rows
  // A byte order mark before the root and spaces around the number must not spoil a replacement.
  // One row is enough for this table, while the exp table above is refused with one.
  write("xml_exp2.xml", "\xEF\xBB\xBF<UnitSet><Unit><exp><exp> 77 </exp></exp></Unit></UnitSet>");
  manager->Loadxml();

  ASSERT_EQ(manager->userboss.r.size(), 30u);
  EXPECT_EQ(manager->userboss.r[0].hp, 7);
  EXPECT_EQ(manager->userboss.r[29].lv, 30);
  ASSERT_EQ(manager->usermaxexp2.r.size(), 1u);
  EXPECT_EQ(manager->usermaxexp2.r[0].exp, 77);
  // Broken, unparsable or too short: the packaged table instead.
  EXPECT_GE(manager->usermonster.r.size(), 60u);
  EXPECT_EQ(manager->userpat.r.size(), 1002u);
  EXPECT_EQ(manager->usermaxexp.r.size(), 50u);
  EXPECT_GT(manager->usermonster.r[0].hp, 1);
  // Others without a replacement come packaged.
  EXPECT_EQ(manager->userboss2.r.size(), 10u);
}

TEST_F(TablesTest, OnlyRegularFilesAreReadAsReplacements) {
  // A FIFO would block the start in open(), a folder cannot be read: both are passed over.
  ASSERT_EQ(mkfifo((dir.path() / "xml_monster.xml").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "xml_boss.xml");
  // A link to a regular file is still a replacement.
  write("real_exp2.xml", "<UnitSet><Unit><exp><exp>9</exp></exp></Unit></UnitSet>");
  std::filesystem::create_symlink(dir.path() / "real_exp2.xml", dir.path() / "xml_exp2.xml");
  manager->Loadxml();
  EXPECT_GE(manager->usermonster.r.size(), 60u);
  EXPECT_EQ(manager->userboss.r.size(), 30u);
  ASSERT_EQ(manager->usermaxexp2.r.size(), 1u);
  EXPECT_EQ(manager->usermaxexp2.r[0].exp, 9);
}

TEST_F(TablesTest, LoadingAgainReplacesTheTables) {
  manager->Loadxml();
  write("xml_monster2.xml", "<UnitSet><Unit><monster><lv>5</lv></monster></Unit></UnitSet>");
  manager->Loadxml();
  // One row, not the packaged rows plus one: a second load must clear the table before filling it.
  ASSERT_EQ(manager->usermonster2.r.size(), 1u);
  EXPECT_EQ(manager->usermonster2.r[0].lv, 5);
}

TEST_F(TablesTest, DocumentsFolderPerPlatform) {
  struct Case {
    PlatformKind kind;
    const char* dataDir;
    const char* expected;
  } cases[] = {
      {PlatformKind::Desktop, "/home/p/.local/share/goldiron", "/home/p/.local/share/goldiron/a.xml"},
      {PlatformKind::Desktop, "/data/", "/data/a.xml"},
      {PlatformKind::Web, "/persist", "/persist/a.xml"},
      {PlatformKind::Desktop, "", "a.xml"},
      {PlatformKind::Android, "/storage/emulated/0/Android/data/com.x/files",
       "/storage/emulated/0/Android/data/com.x/a.xml"},
      {PlatformKind::IOS, "/var/mobile/Containers/Bundle/Application/ABC/game.app/Data",
       "/var/mobile/Containers/Bundle/Application/ABC/Documents/a.xml"},
      {PlatformKind::IOS, "Data", "Documents/a.xml"},
  };
  for (const Case& c : cases) {
    // The platform is changed on the running engine, so the path has to be worked out from the
    // current values at each call. Android drops the last folder of dataDir, iOS drops two and
    // adds Documents, and the others append the name without doubling a slash.
    engine->platform().kind = c.kind;
    engine->platform().dataDir = c.dataDir;
    EXPECT_EQ(manager->pathForDocumentsFile("a.xml"), c.expected) << c.dataDir;
  }
}

}  // namespace
}  // namespace gi
