#include "engine/core/quit_signal.h"

#include <signal.h>

#include <csignal>

namespace eng {

namespace {
volatile std::sig_atomic_t gSignal = 0;

void onQuitSignal(int sig) { gSignal = sig; }
}  // namespace

void installQuitSignalHandlers() {
  struct sigaction sa{};
  sa.sa_handler = onQuitSignal;
  sigemptyset(&sa.sa_mask);
  // Back to the default after the first: a second Ctrl+C ends a run that does not end by itself.
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool quitSignalReceived() { return gSignal != 0; }
int quitSignalNumber() { return gSignal; }
void clearQuitSignal() { gSignal = 0; }

}  // namespace eng
