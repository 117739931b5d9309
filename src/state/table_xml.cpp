/*
 * Reads balance tables from XML into typed rows, and separately loads a table file's bytes. Each
 * public parser lists its element names and target fields as columns and hands them to one shared
 * template, which walks the rows and converts each cell by its column's type. Errors travel up as
 * text, an empty string meaning success, and the caller's table is replaced only when the whole
 * document was read.
 */
#include "state/table_xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstdint>
#include <span>
#include <type_traits>

#include "state/record_fields.h"

namespace gi {
namespace {

// One column of a row type: its element name and where it goes.
template <class Row>
struct Column {
  const char* name;
  // The col() overloads set exactly one of these three, and readCell picks the conversion by which
  // one it is. A column with none would end in the float branch with a null member pointer.
  int64_t Row::*i64 = nullptr;
  int32_t Row::*i32 = nullptr;
  float Row::*f32 = nullptr;
};

// The overload follows from the field's declared type, so changing a field between these types in
// the row struct also changes how its cell is parsed.
template <class Row>
Column<Row> col(const char* n, int64_t Row::*m) { return {n, m, nullptr, nullptr}; }
template <class Row>
Column<Row> col(const char* n, int32_t Row::*m) { return {n, nullptr, m, nullptr}; }
template <class Row>
Column<Row> col(const char* n, float Row::*m) { return {n, nullptr, nullptr, m}; }

std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  auto b = s.find_first_not_of(kSpace);
  if (b == s.npos) return {};
  auto e = s.find_last_not_of(kSpace);
  return s.substr(b, e - b + 1);
}

// XML Schema allows a leading '+'; from_chars does not.
std::string_view unplus(std::string_view s) {
  // "+5" becomes "5", but "+-5" stays whole: stripping it would leave "-5" and turn a malformed
  // number into a valid one.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') return s.substr(1);
  return s;
}

std::string shown(std::string_view s) {
  constexpr std::size_t kMax = 40;
  std::string out(1, '"');
  out.append(s.substr(0, kMax)).append(s.size() > kMax ? "...\"" : "\"");
  return out;
}

// Returns an empty string on success. On failure the field is untouched and the message quotes the
// cell as written, before trimming.
template <class Row>
std::string readCell(const Column<Row>& c, std::string_view raw, Row& row) {
  std::string_view v = unplus(trim(raw));
  if (c.i64) {
    auto n = parseInt64(v);
    if (!n) return shown(raw) + " is not a 64-bit integer";
    row.*(c.i64) = *n;
  } else if (c.i32) {
    auto n = parseInt32(v);
    if (!n) return shown(raw) + " is not a 32-bit integer";
    row.*(c.i32) = *n;
  } else {
    auto n = parseFloat32(v);
    if (!n) return shown(raw) + " is not a finite float32 number";
    row.*(c.f32) = *n;
  }
  return {};
}

template <class Row>
std::string parseRows(std::string_view xml, std::string_view table, const char* item,
                      std::span<const Column<Row>> columns, std::vector<Row>& out) {
  const std::string where(table);
  pugi::xml_document doc;
  // encoding_auto: a BOM picks UTF-16/32; without one the text is UTF-8.
  pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default,
                                               pugi::encoding_auto);
  if (!res)
    return where + ": not well-formed XML: " + res.description() + " at byte " +
           std::to_string(res.offset);
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "UnitSet")
    return where + ": the root element is <" + root.name() + ">, not <UnitSet>";
  pugi::xml_node unit = root.child("Unit");
  if (!unit) return where + ": <UnitSet> has no <Unit>";

  // Rows are gathered here and moved to `out` at the very end, so an error in a late row leaves
  // the caller's old table whole.
  std::vector<Row> rows;
  for (pugi::xml_node el : unit.children(item)) {
    Row row{};
    for (pugi::xml_node cell : el.children()) {
      if (cell.type() != pugi::node_element) continue;
      std::string_view name = cell.name();
      // A name without a column falls through and is ignored. If an element occurs twice in a row,
      // the later value overwrites the earlier.
      for (const Column<Row>& c : columns) {
        if (name != c.name) continue;
        std::string err = readCell(c, cell.text().get(), row);
        // The row is not yet stored, so rows.size() is its own index, counted from 0 like the
        // levels: a fault in the third row is reported as row 2.
        if (!err.empty())
          return where + ": row " + std::to_string(rows.size()) + ", <" + c.name + ">: " + err;
        break;
      }
    }
    rows.push_back(row);
  }
  if (rows.empty()) return where + ": <Unit> has no <" + item + "> rows";
  out = std::move(rows);
  return {};
}

}  // namespace

std::string parseReinforceTable(std::string_view xml, std::string_view table, userReinforce& out) {
  using R = user_reinforce;
  static const Column<R> cols[] = {col("increase", &R::increase), col("_increase", &R::_increase),
                                   col("probability", &R::probability),
                                   col("percent", &R::percent), col("gold", &R::gold)};
  return parseRows<R>(xml, table, "reinforce", cols, out.r);
}

std::string parseMonsterTable(std::string_view xml, std::string_view table, userMonster& out) {
  static const Column<monster> cols[] = {col("lv", &monster::lv), col("hp", &monster::hp),
                                         col("exp", &monster::exp), col("gold", &monster::gold)};
  return parseRows<monster>(xml, table, "monster", cols, out.r);
}

std::string parseBossTable(std::string_view xml, std::string_view table, userBoss& out) {
  static const Column<boss> cols[] = {col("lv", &boss::lv), col("hp", &boss::hp)};
  return parseRows<boss>(xml, table, "boss", cols, out.r);
}

std::string parseMaxExpTable(std::string_view xml, std::string_view table, userMaxExp& out) {
  static const Column<maxExp> cols[] = {col("exp", &maxExp::exp)};
  // Row element and field share one name here, so a row reads <exp><exp>10</exp></exp>; the outer
  // is matched as the item, the inner as the column.
  return parseRows<maxExp>(xml, table, "exp", cols, out.r);
}

std::string parsePatTable(std::string_view xml, std::string_view table, userPat& out) {
  static const Column<user_pat> cols[] = {col("pat1", &user_pat::pat1), col("pat2", &user_pat::pat2),
                                          col("pat3", &user_pat::pat3),
                                          col("goldiron", &user_pat::goldiron)};
  return parseRows<user_pat>(xml, table, "pat", cols, out.r);
}

std::optional<std::string> readTableFile(const std::string& path) {
  // Opened without waiting (a FIFO named like a table would block here until someone
  // writes to it), then read only when it is a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> data;
  struct stat st {};
  // The open descriptor is examined, not the path, so the file checked is the file read even if
  // the name is replaced meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      std::uint64_t(st.st_size) <= kMaxTableFileBytes) {
    std::string text(std::size_t(st.st_size), '\0');
    std::size_t got = 0;
    // One read may deliver less than asked, so the loop continues from `got`. An interrupted call
    // is repeated; an error or an early end of file leaves the loop.
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += std::size_t(n);
    }
    // A file that came up short gives nullopt instead of a cut text. An empty file counts as
    // complete and gives an empty string.
    if (got == text.size()) data = std::move(text);
  }
  ::close(fd);
  return data;
}

}  // namespace gi
