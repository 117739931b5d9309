// The table generator paces the tables with the game's own numbers: it reads them from
// rules/game_numbers.h, and here what it read is held to what the game is compiled with.
// (Among the app's tests: it starts a process, which the rules' tests built for the
// browser cannot.)
#include "rules/game_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace gi {
namespace {

const std::string kSource = GOLDIRON_SOURCE_DIR;

// "name value" lines of `generate.py --rules`.
std::map<std::string, double> generatorNumbers() {
  const std::string command = "python3 " + kSource + "/data/tables/generate.py --rules";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_NE(pipe, nullptr) << command;
  std::map<std::string, double> numbers;
  if (!pipe) return numbers;
  char line[256];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::istringstream in(line);
    std::string name;
    double value = 0;
    if (in >> name >> value) numbers[name] = value;
  }
  return numbers;
}

TEST(GameNumbers, TheTableGeneratorReadsEachAsCompiled) {
  const std::pair<const char*, double> compiled[] = {
      {"kHitSeconds", kHitSeconds},
      {"kRespawnSeconds", kRespawnSeconds},
      {"kFightSeconds", kFightSeconds},
      {"kCoolDownSeconds", kCoolDownSeconds},
      {"kPromotionGold", double(kPromotionGold)},
      {"kRankDamage", kRankDamage},
      {"kGoldironChance", kGoldironChance},
      {"kDamageBoost", double(kDamageBoost)},
      {"kGoldBoost", double(kGoldBoost)},
      {"kExpBoost", double(kExpBoost)},
      {"kTopLevel", kTopLevel},
  };
  const std::map<std::string, double> read = generatorNumbers();
  for (const auto& [name, value] : compiled) {
    ASSERT_TRUE(read.count(name)) << "the generator does not read " << name;
    // Printed by Python from the decimal text: a float constant matches to its precision.
    EXPECT_FLOAT_EQ(float(read.at(name)), float(value)) << name;
    EXPECT_NEAR(read.at(name), value, 1e-6 * std::abs(value)) << name;
  }
}

TEST(GameNumbers, EveryNumberOfTheHeaderIsInAFormTheGeneratorReads) {
  std::ifstream header(kSource + "/src/rules/game_numbers.h");
  ASSERT_TRUE(header) << "no header";
  std::stringstream text;
  text << header.rdbuf();
  const std::map<std::string, double> read = generatorNumbers();
  // Any declaration of a number, written as the generator reads it or not: the word
  // before the '=' of a line that declares something constexpr outside a comment.
  std::istringstream lines(text.str());
  std::string line;
  int seen = 0;
  while (std::getline(lines, line)) {
    const size_t at = line.find("constexpr ");
    const size_t eq = line.find('=', at);
    if (at == std::string::npos || line.find("//") < at || eq == std::string::npos) continue;
    const size_t end = line.find_last_not_of(' ', eq - 1) + 1;
    const size_t begin = line.find_last_of(' ', end - 1) + 1;
    const std::string name = line.substr(begin, end - begin);
    ++seen;
    EXPECT_TRUE(read.count(name)) << name << " is declared, but the generator misses it";
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace gi
