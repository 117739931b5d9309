// goldiron: the command line, then the game in a window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_app.h"
#include "app/save_transfer.h"
#include "app/simulate.h"
#include "platform/locale_time.h"
#include "state/record_fields.h"

int main(int argc, char** argv) {
  gi::usePlayersDateForm();
  std::vector<std::string> args(argv + 1, argv + argc);
  // Looked for before parseCli and only as the first word; what follows goes on untouched, so
  // "simulate a b" hands over {a, b}.
  if (!args.empty() && args[0] == "simulate")
    return gi::runSimulate(std::vector<std::string>(args.begin() + 1, args.end()));
  gi::CliResult cli = gi::parseCli(args);
  if (!cli.error.empty()) {
    std::cerr << "error: " << gi::cutUtf8(cli.error, 1000) << '\n';  // one readable line
    return 2;
  }
  // The order of these checks decides between options given together: a parse error goes before
  // help, help before version, and both before a save transfer, which returns without starting the
  // game.
  if (cli.options.help) {
    std::cout << gi::usageText();
    return 0;
  }
  if (cli.options.version) {
    std::cout << "goldiron " << GOLDIRON_VERSION << '\n';
    return 0;
  }
  if (!cli.options.exportSave.empty() || !cli.options.importSave.empty())
    return gi::runSaveTransfer(cli.options);
  return gi::runGame(cli.options);
}
