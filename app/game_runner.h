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
  std::string content = GLOOM_CONTENT_DIR;  // --content DIR
  bool canOpenWindow = false;      // --can-open-window
  std::vector<std::string> frontEndArgs;  // options left for the front-end
};

// Parses argv (CLI11). Returns an exit code to stop with (0 after --help), or nullopt to go on;
// errors are printed to stderr.
std::optional<int> parseOptions(int argc, char** argv, RunOptions& out);

// The scenario --demo runs.
std::string demoScenarioPath(const RunOptions& o);

// The number of levels of the first episode in `contentDir`, or nullopt when it cannot be read.
std::optional<int> episodeLevelCount(const std::string& contentDir);

// Runs the game as the options say; returns the process exit code.
int runGame(const RunOptions& options);

}  // namespace gloom::app
