#pragma once
// Command-line options of the goldiron program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gi {

struct CliOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string dataDir;            // empty = the default data folder
  std::optional<uint64_t> seed;   // empty = a fresh seed each run
  std::string script;             // "-" = standard input
  std::string exportSave;         // --export-save FILE ("-" = standard output)
  std::string importSave;         // --import-save FILE ("-" = standard input)
  // --sticky-hold, --reduced-motion, --large-text on|off: switch names and states, in
  // order; kept for the next starts too.
  std::vector<std::pair<std::string, bool>> accessSwitches;
};

struct CliResult {
  CliOptions options;
  std::string error;  // non-empty: the arguments could not be used
};

CliResult parseCli(const std::vector<std::string>& args);
// What --help shows: src/app/usage.txt, which scripts/play shows too.
std::string usageText();

}  // namespace gi
