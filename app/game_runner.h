#pragma once
// Running the game from parsed command-line options: the headless runner, scenarios, and the
// hand-over to a desktop front-end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloom::app {

struct RunOptions {
  bool headless = false;
  std::string scene;               // --scene NAME
  std::optional<int> level;        // --level N
  std::optional<double> seconds;   // --seconds S
  std::string scenario;            // --scenario FILE
  bool demo = false;               // --demo: the demo scenario
  std::string prefs;               // --prefs PATH
  std::optional<uint64_t> seed;    // --seed N
  std::string logFile;             // --log FILE
  bool verbose = false;            // --verbose: the window's console shows every log line
  std::string content = GLOOM_CONTENT_DIR;  // --content DIR
  bool canOpenWindow = false;      // --can-open-window
  std::string record;              // --record FILE: the run's start and input, for --replay
  std::string replay;              // --replay FILE: plays a recording back
  std::string replayScreenshot;    // --replay-screenshot FILE: the window's last frame of a replay
  std::vector<std::string> frontEndArgs;  // options left for the front-end
};

// Parses argv (CLI11). Returns an exit code to stop with (0 after --help), or nullopt to go on;
// errors are printed to stderr.
std::optional<int> parseOptions(int argc, char** argv, RunOptions& out);

// The scenario --demo runs.
std::string demoScenarioPath(const RunOptions& o);

// The number of levels of the first episode in `contentDir`, or nullopt when it cannot be read.
std::optional<int> episodeLevelCount(const std::string& contentDir);

// Where the window build keeps its debug log when --log names no file:
// $XDG_STATE_HOME/gloomling/log.txt, else ~/.local/state/gloomling/log.txt; empty when neither is set.
std::string defaultLogPath();

// Sends the debug log where a run of this kind wants it. Headless runs and scenarios print every line
// (tests and the docs read it); a windowed run prints warnings and errors only, unless --verbose, and
// keeps the whole log in --log's file or the default one. Returns false (with `error`) when the log
// file cannot be written.
bool routeLog(const RunOptions& options, bool windowed, std::string& error);

// Runs the game as the options say; returns the process exit code.
int runGame(const RunOptions& options);

}  // namespace gloom::app
