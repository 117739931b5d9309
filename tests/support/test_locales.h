#pragma once
// Locales for the tests that read or write as a player's locale would. One installed on the
// machine is used as it is; otherwise it is compiled from the system's locale sources (the
// locales package; no root needed) into a folder kept between runs, so that it is compiled
// once, and LOCPATH names that folder for this process and the games it starts.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace gi::test {

// Asked through setlocale and put back: newlocale keeps a copy of LOCPATH it never frees.
inline bool localeLoads(const std::string& name) {
  const std::string before = std::setlocale(LC_TIME, nullptr);
  const bool loads = std::setlocale(LC_TIME, name.c_str()) != nullptr;
  std::setlocale(LC_TIME, before.c_str());
  return loads;
}

// "ko_KR" -> "ko_KR.UTF-8", ready for setlocale and the environment; empty when the
// machine has neither the locale nor its sources.
inline std::string utf8Locale(const std::string& language) {
  const std::string name = language + ".UTF-8";
  const std::string dir = GOLDIRON_LOCALE_CACHE;
  const char* path = std::getenv("LOCPATH");
  // Looked for on the disk first: a failed lookup under one LOCPATH is not tried again by
  // the C library, so the folder is asked only once the locale is in it.
  const bool compiled = bool(std::ifstream(dir + "/" + name + "/LC_TIME"));
  if (!compiled && !(path && dir == path) && localeLoads(name)) return name;  // installed
  if (!compiled) {
    // Compiled beside its final name and moved there in one step: a run that stops halfway
    // or another one at the same time never leaves a part of a locale under that name.
    const std::string part = dir + "/part-" + std::to_string(getpid()) + "-" + language;
    const std::string cmd = "mkdir -p '" + dir + "' && localedef -i '" + language +
                            "' -f UTF-8 '" + part + "' >/dev/null 2>&1 && { mv -T '" + part +
                            "' '" + dir + "/" + name + "' 2>/dev/null || rm -rf '" + part + "'; }";
    if (std::system(cmd.c_str()) != 0) return {};
  }
  setenv("LOCPATH", dir.c_str(), 1);
  return localeLoads(name) ? name : std::string();
}

// A locale as a table of cases names it: "C", "POSIX", "C.UTF-8" as they are, a language
// ("ko_KR") through utf8Locale; empty when it is missing.
inline std::string testLocale(const std::string& nameOrLanguage) {
  return nameOrLanguage.find('_') == std::string::npos ? nameOrLanguage : utf8Locale(nameOrLanguage);
}

// 2024-01-02 03:04:05 UTC (1704164645000 ms) as each locale writes a date and time: the
// parts the text holds (glibc's forms differ in spacing between versions, not in these);
// a form of one part is the whole text.
struct DateForm {
  const char* locale;
  std::vector<std::string> parts;
};
inline const std::vector<DateForm>& dateForms() {
  static const std::vector<DateForm> forms = {
      {"C", {"2024-01-02 03:04:05"}},
      {"POSIX", {"2024-01-02 03:04:05"}},
      {"C.UTF-8", {"2024-01-02 03:04:05"}},
      {"ko_KR", {"2024년", "01월 02일", "오전", "03시 04분 05초"}},
      {"en_US", {"Jan", "2024", "03:04:05 AM"}},
  };
  return forms;
}
// What `text` lacks of `form`; empty when it is that form.
inline std::string notInForm(const std::string& text, const DateForm& form) {
  if (form.parts.size() == 1) return text == form.parts[0] ? "" : form.parts[0];
  for (const std::string& part : form.parts)
    if (text.find(part) == std::string::npos) return part;
  return {};
}

}  // namespace gi::test
