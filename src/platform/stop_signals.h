#pragma once
// SIGINT, SIGTERM, SIGHUP (a closed terminal) and SIGQUIT as a request to stop, read once a
// frame by the loop that runs the game, so that a signalled game ends as it does by its
// exit control: the store closed, the folder's lock released. SIGPIPE is ignored: an output
// nobody reads any more (a closed terminal's `| tee`) fails its writes instead of ending
// the game unsaved. SDL's own handlers are turned off: they only queue a quit event, which
// a headless run never reads.
namespace gi {

// Installs the handlers; call on the main thread before SDL starts. A signal taken by
// another thread is passed on to the main thread, so that a blocking read of the script
// there returns.
void installStopSignals();

// Gives the signals back their default action, for a wait with nothing to save (the box
// of a start that failed): they then end the process at once.
void restoreDefaultStopSignals();

// The signal that asked to stop, or 0.
int stopSignal();

// The exit code for a stop by `signal`: 128 + its number, as a shell reports it.
inline int exitCodeForSignal(int signal) { return 128 + signal; }

}  // namespace gi
