#include "platform/stop_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <csignal>

namespace gi {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t gSignal = 0;
pthread_t gMainThread;

extern "C" void onStopSignal(int sig) {
  gSignal = sig;
  // A signal for the process may land on any thread; the main thread must see it too,
  // so that a read it is blocked in is interrupted.
  if (!pthread_equal(pthread_self(), gMainThread)) pthread_kill(gMainThread, sig);
}

}  // namespace

void installStopSignals() {
  gMainThread = pthread_self();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking read of the script returns at once
  for (int sig : kStopSignals) sigaction(sig, &sa, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

void restoreDefaultStopSignals() {
  for (int sig : kStopSignals) std::signal(sig, SIG_DFL);
}

int stopSignal() { return gSignal; }

}  // namespace gi
