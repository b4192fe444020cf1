#pragma once
// SIGTERM and SIGINT as a request to quit. The handler only records the signal; the app's loops poll
// quitSignalReceived() between frames and leave the ordinary way, so the game's quit notification
// and the final save run. A second signal ends the process at once, should that way out hang.

namespace eng {

void installQuitSignalHandlers();
bool quitSignalReceived();
// The signal that asked to quit (SIGTERM, SIGINT), or 0.
int quitSignalNumber();
// Forgets a received signal (a new run in the same process).
void clearQuitSignal();

}  // namespace eng
