// The balance table reader on arbitrary bytes: every row shape, so one input reaches
// every column parser. A reader that accepts a text must give rows only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/table_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  gi::userReinforce reinforce;
  gi::userMonster monsters;
  gi::userBoss bosses;
  gi::userMaxExp exp;
  gi::userPat pets;
  const bool any[] = {gi::parseReinforceTable(xml, "t", reinforce).empty(),
                      gi::parseMonsterTable(xml, "t", monsters).empty(),
                      gi::parseBossTable(xml, "t", bosses).empty(),
                      gi::parseMaxExpTable(xml, "t", exp).empty(),
                      gi::parsePatTable(xml, "t", pets).empty()};
  const bool rows[] = {!reinforce.r.empty(), !monsters.r.empty(), !bosses.r.empty(),
                       !exp.r.empty(), !pets.r.empty()};
  for (size_t i = 0; i < 5; ++i)
    if (any[i] != rows[i]) std::abort();  // success without rows, or rows with an error
  return 0;
}
