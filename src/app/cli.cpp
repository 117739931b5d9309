/*
 * Turns the command-line words into options in one left-to-right pass, then checks that the chosen
 * options fit together. The first failure ends the parse with its message in the result's error,
 * while options read before it stay filled in. Repeating a single-value option keeps the last
 * value.
 */
#include "app/cli.h"

#include <charconv>

#include "engine/accessibility.h"
#include "usage_text.h"

namespace gi {

std::string usageText() { return kUsageText; }

CliResult parseCli(const std::vector<std::string>& args) {
  CliResult r;
  auto& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index, so the value is not read again as an option. The next word is
    // taken whatever it looks like: "--script --headless" makes "--headless" the script.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        r.error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return r;
      if (v->empty()) {
        r.error = "--data-dir needs a folder";
        return r;
      }
      o.dataDir = *v;
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return r;
      uint64_t n = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // Parsing stops at the first non-digit, so the end must be checked too: "12x" yields 12 but
      // is refused.
      if (ec != std::errc() || p != v->data() + v->size()) {
        r.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
        return r;
      }
      o.seed = n;
    } else if (a == "--script") {
      const std::string* v = value("--script");
      if (!v) return r;
      // An empty name passes here but counts as no script in the checks below.
      o.script = *v;
    } else if (a == "--export-save" || a == "--import-save") {
      const std::string* v = value(a.c_str());
      if (!v) return r;
      if (v->empty()) {
        r.error = a + " needs a file";
        return r;
      }
      (a == "--export-save" ? o.exportSave : o.importSave) = *v;
    } else if (AccessSwitch s; a.rfind("--", 0) == 0 && accessSwitchNamed(a.substr(2), s)) {
      const std::string* v = value(a.c_str());
      if (!v) return r;
      if (*v != "on" && *v != "off") {
        r.error = a + " needs on or off, not '" + *v + "'";
        return r;
      }
      o.accessSwitches.emplace_back(a.substr(2), *v == "on");
    } else {
      r.error = "unknown option '" + a + "' (see --help)";
      return r;
    }
  }
  // Help and version skip these checks, so "--help --headless" is accepted.
  if (!o.help && !o.version) {
    if (!o.exportSave.empty() && !o.importSave.empty())
      r.error = "--export-save and --import-save cannot be used together";
    else if ((!o.exportSave.empty() || !o.importSave.empty()) && (o.headless || !o.script.empty()))
      r.error = "--export-save and --import-save do not start a game (no --headless or --script)";
    // Keeps the message just set: "--export-save f --headless" would otherwise end up asking for
    // --script.
    if (!r.error.empty()) return r;
    if (o.headless && o.script.empty()) r.error = "--headless needs --script";
    if (!o.headless && !o.script.empty()) r.error = "--script needs --headless";
  }
  return r;
}

}  // namespace gi
