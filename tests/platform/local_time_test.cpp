#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/locale_time.h"
#include "support/test_locales.h"

namespace gi {
namespace {

// Runs with TZ set to `zone` and puts the old value back afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    // An empty saved value is treated like an unset one.
    if (old_.empty())
      ::unsetenv("TZ");
    else
      ::setenv("TZ", old_.c_str(), 1);
    ::tzset();
  }

 private:
  std::string old_;
};

TEST(LocalTime, FormatsTheMomentInTheLocalZone) {
  {
    ZoneScope utc("UTC0");
    EXPECT_EQ(localDateTimeText(0), "1970-01-01 00:00:00");
    // The 999 ms are dropped, not rounded up.
    EXPECT_EQ(localDateTimeText(1704164645999), "2024-01-02 03:04:05");
    // Times before 1970 round down to the earlier second.
    EXPECT_EQ(localDateTimeText(-1), "1969-12-31 23:59:59");
  }
  // POSIX zone signs are reversed: KST-9 is nine hours ahead of UTC.
  ZoneScope seoul("KST-9");
  EXPECT_EQ(localDateTimeText(1704164645000), "2024-01-02 12:04:05");
  EXPECT_GT(wallClockUnixMs(), 1704164645000);
}

// Sets an environment variable (or removes it) and puts the old value back afterwards.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvScope() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The C library's LC_TIME for a while, then the one before.
class TimeLocaleScope {
 public:
  TimeLocaleScope() : old_(std::setlocale(LC_TIME, nullptr)) {}
  ~TimeLocaleScope() { std::setlocale(LC_TIME, old_.c_str()); }

 private:
  std::string old_;
};

TEST(LocaleTime, WritesTheMomentAsTheTimeLocaleDoes) {
  ZoneScope utc("UTC0");
  TimeLocaleScope keep;
  for (const test::DateForm& form : test::dateForms()) {
    SCOPED_TRACE(form.locale);
    const std::string name = test::testLocale(form.locale);
    if (name.empty()) GTEST_SKIP() << "no " << form.locale << " locale (the locales package is missing)";
    ASSERT_TRUE(std::setlocale(LC_TIME, name.c_str()));
    const std::string text = localeDateTimeText(1704164645000);
    EXPECT_EQ(test::notInForm(text, form), "") << text;
  }
}

// The player's locale is taken for dates only: numbers are still written and read as in C.
TEST(LocaleTime, ThePlayersLocaleIsTakenForDatesAlone) {
  const std::string comma = test::utf8Locale("de_DE");
  if (comma.empty()) GTEST_SKIP() << "no de_DE locale (the locales package is missing)";
  TimeLocaleScope keep;
  EnvScope all("LC_ALL", nullptr), time("LC_TIME", nullptr), lang("LANG", comma.c_str());
  usePlayersDateForm();
  EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)), comma);
  for (int category : {LC_NUMERIC, LC_CTYPE, LC_COLLATE, LC_MONETARY, LC_MESSAGES})
    EXPECT_EQ(std::string(std::setlocale(category, nullptr)), "C") << category;
  EXPECT_EQ(*std::localeconv()->decimal_point, '.');
}

}  // namespace
}  // namespace gi
