#pragma once
// goldiron --export-save FILE and --import-save FILE: the saved record of a data folder
// as one line of text (see state/save_text.h), for players moving a game and for tools.
// An export reads the store even while a game runs on the folder (it sees what that game
// last saved); an import replaces the record only while no game runs there, keeps the
// record it replaces, and makes the data folder when there is none yet.
#include "app/cli.h"

namespace gi {

// Returns the process exit code: 0 done, 1 the data folder or store cannot be used (or a
// game runs on it, for an import), 2 the file cannot be read or written or its line is refused.
int runSaveTransfer(const CliOptions& options);

}  // namespace gi
