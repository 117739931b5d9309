#pragma once
// Reading the balance tables from their XML form:
//
//   <UnitSet><Unit><monster><lv>1</lv><hp>300</hp>...</monster>...</Unit></UnitSet>
//
// Rows are the item elements of Unit in document order; their child elements
// are named like the row's fields, in any order, a missing one leaving the field
// 0. Other elements and all attributes are ignored. Numbers are read in the
// XML Schema forms whatever the process locale: optionally signed decimal
// integers, floats with "." and an optional exponent, white space around them
// allowed. The text is UTF-8, or another Unicode encoding announced by a BOM.
#include <optional>
#include <string>
#include <string_view>

#include "state/tables.h"

namespace gi {

// Each returns an error naming `table` and the problem, or empty (then `out` is set).
std::string parseReinforceTable(std::string_view xml, std::string_view table, userReinforce& out);
std::string parseMonsterTable(std::string_view xml, std::string_view table, userMonster& out);
std::string parseBossTable(std::string_view xml, std::string_view table, userBoss& out);
std::string parseMaxExpTable(std::string_view xml, std::string_view table, userMaxExp& out);
std::string parsePatTable(std::string_view xml, std::string_view table, userPat& out);

// The whole file, or nullopt when it cannot be opened or read or is not a regular file
// (a FIFO, a device, a folder). Bigger files are refused: no table comes near the limit.
inline constexpr std::size_t kMaxTableFileBytes = 16 * 1024 * 1024;
std::optional<std::string> readTableFile(const std::string& path);

}  // namespace gi
