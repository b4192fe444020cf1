#pragma once
// Scenario scripts: a line-based language for driving the game (docs/scenarios.md has the grammar).
// A script is parsed whole before anything runs; a malformed line stops it with the file, line and
// reason. Every step is one row of the step table in scenario.cpp.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
class PreferenceStore;
}  // namespace eng

namespace gloom::app {

struct Token {
  std::string text;
  bool quoted = false;
  size_t column = 0;  // 1-based
};

struct Step {
  int line = 0;
  std::string source;   // the line as written (control and stray bytes escaped), for reports
  std::string raw;      // the line itself, for steps that read a JSON value from it
  std::string command;  // the step's name in the table: "scene", "expect event", ...
  int row = -1;         // its row in the table
  std::vector<Token> args;  // the words after the name
  std::string rest;     // the JSON value of field and static steps
  double seconds = 0;   // durations and time limits
  bool timed = false;   // a time limit was given
  double tolerance = 0; // metres or degrees of position and rotation checks
  int frames = 0;       // frames, level numbers, counts
};

struct Script {
  std::string file;
  std::vector<Step> steps;
};

// Parses a script; on errors returns false with one "file:line: reason" per bad line in `errors`.
// A script without any expectation is refused: it could never fail.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::vector<std::string>& errors);
bool parseScriptFile(const std::string& path, Script& out, std::vector<std::string>& errors);

struct ScenarioResult {
  int passed = 0;
  int failed = 0;
  bool aborted = false;  // a scene could not be loaded or the window closed: the rest was not run
};

// Steps the world by one frame of `dt` seconds; false when no more frames can run (the window
// was closed). Headless runs step the world itself; the window also draws each frame.
using FrameStep = std::function<bool(double dt)>;

// Runs a parsed script on a world whose scene source is set. Progress and failures go to the
// debug log; the last line is "N passed, N failed".
ScenarioResult runScript(const Script& script, eng::World& world, eng::PreferenceStore& prefs,
                         const FrameStep& stepFrame = {});

// Runs one line of a script that acts at once (a replay's recorded step), as the runner runs it
// within a script; false with the reason when it cannot be parsed or it failed. It steps no frame.
bool runStepLine(const std::string& line, eng::World& world, eng::PreferenceStore& prefs, std::string& error);

// The steps of the language, as the table lists them (for the documentation check).
struct StepUsage {
  std::string name;   // "expect event"
  std::string usage;  // "expect event NAME [count N] [within S]"; alternatives are joined by " / "
  bool expectation = false;
};
std::vector<StepUsage> scenarioSteps();

// Text with control characters and bytes that are not UTF-8 shown as \xNN, so that a binary file
// cannot write raw bytes into the log.
std::string printable(const std::string& text);

}  // namespace gloom::app
