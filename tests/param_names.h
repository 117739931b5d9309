#pragma once
// Names for the cases of parameterised tests, so that one case can be run by name
// (--gtest_filter='*/TapClicks') and a listing or a failure shows what the case is
// instead of its bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace gi::test {

// "frames 2 3e38" -> "Frames23e38": the words in upper camel case, letters and digits only.
inline std::string nameFromWords(std::string_view text) {
  std::string name;
  bool upper = true;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      name += upper ? char(std::toupper(c)) : ch;
      upper = false;
    } else {
      upper = true;
    }
  }
  if (name.empty()) return "Empty";
  return name.substr(0, 60);
}

// A number as a name may hold it: 0.5 -> "0_5".
inline std::string nameFromNumber(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  for (char& c : s)
    if (c == '.') c = '_';
    else if (c == '-') c = 'm';
  return s;
}

// For parameters that carry a `name`.
struct ParamName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return nameFromWords(info.param.name);
  }
};

// A fixture for a table of cases: each case plays on a fixture of its own, built afresh by
// gtest, so that no case sees what an earlier one left.
template <class Fixture, class Case>
class CaseFixture : public Fixture, public ::testing::WithParamInterface<Case> {};

}  // namespace gi::test
