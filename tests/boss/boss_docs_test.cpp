// Every control of scene "Boss" is listed in docs/automation.md.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "boss_stage_fixture.h"

namespace gi::testing_boss {
namespace {

class Docs : public BossStage {};

TEST_F(Docs, AutomationPageListsEveryBossControl) {
  std::ifstream in(std::string(GOLDIRON_SOURCE_DIR) + "/docs/automation.md");
  ASSERT_TRUE(in.good());
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string page = ss.str();
  const size_t section = page.find("### Boss");
  ASSERT_NE(section, std::string::npos);
  // The section ends at the next heading of the same depth. If it is the last one, find returns
  // npos, the length is then larger than what remains, and substr takes the rest of the page.
  const std::string boss = page.substr(section, page.find("\n### ", section + 1) - section);

  enterBoss();
  int controls = 0;
  // A std::function is used because the lambda calls itself. It does not ask whether a node is
  // shown, so buttons on closed panels must be listed too.
  std::function<void(const Node&)> walk = [&](const Node& n) {
    if (n.get<Button>()) {
      ++controls;
      // Listed whole, or as a sibling after a comma ("`Canvas/X/Yes`, `No`").
      const std::string path = n.path();
      const bool listed = boss.find("`" + path + "`") != std::string::npos ||
                          boss.find("`" + n.name() + "`") != std::string::npos;
      EXPECT_TRUE(listed) << path;
    }
    for (auto& c : n.children()) walk(*c);
  };
  for (const char* top : {"Canvas", "World"}) walk(node(top));
  // Without a minimum, a walk that found no buttons would pass.
  EXPECT_GE(controls, 8);
}

}  // namespace
}  // namespace gi::testing_boss
