/*
 * Parses small XML texts with the table parsers, which return an empty string on success and
 * otherwise a message. Data sits in a <UnitSet> root, then a <Unit>, then rows of the table's own
 * tag, whose children fill one entry of r. The first tests cover rows, number ranges, errors and
 * encodings. The last two switch the process to a decimal comma and share the checks in
 * expectLocaleFree(), while a LocaleGuard puts the old locales back.
 */
#include "state/table_xml.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

#include "state_fakes.h"
#include "support/test_locales.h"

namespace gi {
namespace {

TEST(TableXml, RowsInDocumentOrderWithAnyChildOrderAndMissingChildren) {
  const char* xml = R"(<?xml version="1.0"?>
<UnitSet note="ignored">
  <Unit>
    <monster><lv>1</lv><hp>300</hp><exp>2</exp><gold>6</gold></monster>
    <!-- a comment between rows -->
    <monster id="b"><gold>9</gold><hp>
        400
      </hp><lv>2</lv><unknown>x</unknown></monster>
    <boss><lv>99</lv></boss>
    <monster><exp>-5</exp><lv>+3</lv></monster>
  </Unit>
</UnitSet>)";
  userMonster t;
  ASSERT_EQ(parseMonsterTable(xml, "xml_monster", t), "");
  // The <boss> between the monsters leaves no gap, so the last monster is t.r[2].
  ASSERT_EQ(t.r.size(), 3u);
  EXPECT_EQ(t.r[0].lv, 1);
  EXPECT_EQ(t.r[0].gold, 6);
  EXPECT_EQ(t.r[1].lv, 2);
  EXPECT_EQ(t.r[1].hp, 400);
  EXPECT_EQ(t.r[1].exp, 0) << "a missing child leaves the field 0";
  EXPECT_EQ(t.r[1].gold, 9);
  EXPECT_EQ(t.r[2].lv, 3);
  EXPECT_EQ(t.r[2].exp, -5);
  EXPECT_EQ(t.r[2].hp, 0);
}

TEST(TableXml, FloatsAndLargeIntegers) {
  const char* xml =
      "<UnitSet><Unit>"
      "<reinforce><percent>12.5</percent><probability> 1.25E1 </probability>"
      "<gold>9223372036854775807</gold><increase>-9223372036854775808</increase></reinforce>"
      "<reinforce><percent>.5</percent><probability>0.1</probability><_increase>7</_increase>"
      "</reinforce></Unit></UnitSet>";
  userReinforce t;
  ASSERT_EQ(parseReinforceTable(xml, "xml_reinforce", t), "");
  ASSERT_EQ(t.r.size(), 2u);
  EXPECT_EQ(t.r[0].percent, 12.5f);
  EXPECT_EQ(t.r[0].probability, 12.5f);
  EXPECT_EQ(t.r[0].gold, INT64_MAX);
  EXPECT_EQ(t.r[0].increase, INT64_MIN);
  EXPECT_EQ(t.r[1].percent, 0.5f);
  EXPECT_EQ(t.r[1].probability, 0.1f);
  EXPECT_EQ(t.r[1]._increase, 7);
}

TEST(TableXml, ErrorsNameTheTableAndTheProblem) {
  // Messages count rows from 0. An empty <hp></hp> is an error, although a missing <hp> reads as
  // 0. The limit follows the field: 2147483648 is one too many for the 32-bit lv, while hp takes
  // 64 bits.
  struct Case {
    const char* xml;
    const char* part;
  } cases[] = {
      {"", "not well-formed"},
      {"<UnitSet><Unit><boss><hp>1</hp></boss>", "not well-formed"},
      {"<Units><Unit><boss/></Unit></Units>", "<Units>, not <UnitSet>"},
      {"<UnitSet><boss><hp>1</hp></boss></UnitSet>", "no <Unit>"},
      {"<UnitSet><Unit><monster><hp>1</hp></monster></Unit></UnitSet>", "no <boss> rows"},
      {"<UnitSet><Unit><boss><hp>1,5</hp></boss></Unit></UnitSet>", "row 0, <hp>: \"1,5\""},
      {"<UnitSet><Unit><boss/><boss><hp>1.0</hp></boss></Unit></UnitSet>", "row 1, <hp>"},
      {"<UnitSet><Unit><boss><hp></hp></boss></Unit></UnitSet>", "is not a 64-bit integer"},
      {"<UnitSet><Unit><boss><lv>2147483648</lv></boss></Unit></UnitSet>", "32-bit"},
      {"<UnitSet><Unit><boss><hp>99999999999999999999</hp></boss></Unit></UnitSet>", "64-bit"},
      {"<UnitSet><Unit><boss><hp>+-1</hp></boss></Unit></UnitSet>", "64-bit"},
      {"<UnitSet><Unit><boss><hp>1 2</hp></boss></Unit></UnitSet>", "64-bit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    userBoss t;
    // Four rows stand for earlier contents. No case holds more than two <boss> rows, so a size of
    // 4 cannot come from the failed parse.
    t.r.resize(4);
    std::string err = parseBossTable(c.xml, "xml_boss", t);
    EXPECT_EQ(err.rfind("xml_boss: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.part), std::string::npos) << err;
    EXPECT_EQ(t.r.size(), 4u) << "a failed parse leaves the table as it was";
  }
  userReinforce r;
  std::string err = parseReinforceTable(
      "<UnitSet><Unit><reinforce><percent>inf</percent></reinforce></Unit></UnitSet>", "t", r);
  EXPECT_NE(err.find("float32"), std::string::npos) << err;
  // 1e39 is written correctly but exceeds the largest float, about 3.4e38.
  err = parseReinforceTable(
      "<UnitSet><Unit><reinforce><percent>1e39</percent></reinforce></Unit></UnitSet>", "t", r);
  EXPECT_NE(err.find("float32"), std::string::npos) << err;
}

std::string utf16le(const std::string& ascii, bool bom) {
  std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (char c : ascii) {
    // Works for ASCII only, where the high byte is zero: '<' becomes 3C 00.
    out += c;
    out += '\0';
  }
  return out;
}

TEST(TableXml, ByteOrderMarksAnnounceTheEncoding) {
  const std::string body =
      "<?xml version=\"1.0\"?><UnitSet><Unit><exp><exp>42</exp></exp>"
      "<exp><exp> 7 </exp></exp></Unit></UnitSet>";
  // The declaration names utf-16 without a byte order, so the mark in front has to decide it.
  const std::string bodyUtf16 =
      "<?xml version=\"1.0\" encoding=\"utf-16\"?><UnitSet><Unit><exp><exp>42</exp></exp>"
      "<exp><exp> 7 </exp></exp></Unit></UnitSet>";
  std::string utf16be = "\xFE\xFF";
  for (char c : bodyUtf16) {
    utf16be += '\0';
    utf16be += c;
  }
  const std::string inputs[] = {"\xEF\xBB\xBF" + body, utf16le(bodyUtf16, true), utf16be};
  for (const std::string& in : inputs) {
    userMaxExp t;
    ASSERT_EQ(parseMaxExpTable(in, "xml_exp", t), "");
    // Row and child share the tag <exp>; two rows, not four, show that the inner ones are read as
    // fields.
    ASSERT_EQ(t.r.size(), 2u);
    EXPECT_EQ(t.r[0].exp, 42);
    EXPECT_EQ(t.r[1].exp, 7);
  }
}

TEST(TableXml, Utf16FileFromDisk) {
  test::TempDir dir;
  const std::string path = dir.str() + "/xml_pat.xml";
  {
    std::ofstream out(path, std::ios::binary);
    out << utf16le("<UnitSet><Unit><pat><pat3>12</pat3><goldiron>3</goldiron></pat></Unit></UnitSet>",
                   true);
  }
  auto text = readTableFile(path);
  ASSERT_TRUE(text);
  userPat t;
  ASSERT_EQ(parsePatTable(*text, "xml_pat.xml", t), "");
  ASSERT_EQ(t.r.size(), 1u);
  EXPECT_EQ(t.r[0].pat3, 12);
  EXPECT_EQ(t.r[0].goldiron, 3);
  EXPECT_EQ(t.r[0].pat1, 0);
  EXPECT_FALSE(readTableFile(dir.str() + "/missing.xml"));
}

// A decimal comma everywhere the process can be told to use one.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's value is the group size, so 1000 prints as 1.000.
  std::string do_grouping() const override { return "\3"; }
};

// Saves the C++ and C locales and restores them at scope exit, also when ASSERT or GTEST_SKIP
// returns early. Create it before changing either. The C name is copied because a later
// setlocale() may overwrite the returned text.
class LocaleGuard {
 public:
  LocaleGuard() : cpp_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
  ~LocaleGuard() {
    // Setting a named global C++ locale also sets the C locale, so the C one has to be restored
    // last.
    std::locale::global(cpp_);
    std::setlocale(LC_ALL, c_.c_str());
  }

 private:
  std::locale cpp_;
  std::string c_;
};

// Call it with the comma locale in force. A parser that followed the locale could stop at the
// point and read 12.5 as 12, or accept 12,5, which must stay an error.
void expectLocaleFree() {
  const char* xml =
      "<UnitSet><Unit><reinforce><percent>12.5</percent><probability>1.5e1</probability>"
      "<gold>1000</gold></reinforce></Unit></UnitSet>";
  userReinforce t;
  ASSERT_EQ(parseReinforceTable(xml, "xml_reinforce", t), "");
  EXPECT_EQ(t.r[0].percent, 12.5f);
  EXPECT_EQ(t.r[0].probability, 15.0f);
  EXPECT_EQ(t.r[0].gold, 1000);
  EXPECT_NE(parseReinforceTable("<UnitSet><Unit><reinforce><percent>12,5</percent></reinforce>"
                                "</Unit></UnitSet>",
                                "xml_reinforce", t),
            "");
}

TEST(TableXml, NumbersIgnoreTheCppLocale) {
  LocaleGuard guard;
  // The locale owns the facet and deletes it. The probe stream takes the global locale when it is
  // constructed, so it has to come after this line.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  std::ostringstream probe;
  probe << 12.5;
  ASSERT_EQ(probe.str(), "12,5") << "the comma locale is in force";
  expectLocaleFree();
}

// A comma-decimal C locale: an installed one, else one compiled from the system's locale
// sources.
const char* commaLocale() {
  // On success the C locale stays switched, which is what the test needs; the caller must
  // therefore hold a LocaleGuard already.
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  for (const char* n : names)
    if (std::setlocale(LC_ALL, n)) return n;
  const std::string compiled = test::utf8Locale("de_DE");
  if (compiled.empty() || !std::setlocale(LC_ALL, compiled.c_str())) return nullptr;
  // The string compiled ends with this function, so a pointer into it would dangle; the literal
  // stays valid.
  return "de_DE.UTF-8";
}

TEST(TableXml, NumbersIgnoreTheCLocale) {
  LocaleGuard guard;
  const char* found = commaLocale();
  if (!found) GTEST_SKIP() << "no comma-decimal C locale (the locales package is missing)";
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  expectLocaleFree();
}

}  // namespace
}  // namespace gi
