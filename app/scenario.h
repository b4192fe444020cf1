#pragma once
// Scenario scripts: a line-based language for driving the game headless (docs/scenarios.md has the
// grammar). A script is parsed whole before anything runs; a malformed line stops it with the file,
// line and reason.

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
  std::string source;  // the line as written, for reports
  std::string command;  // "scene", "expect-log", ...
  std::vector<Token> args;
  std::string rest;  // raw text after the fixed arguments (JSON of expect field)
  double seconds = 0;  // durations and "within" limits
  int frames = 0;
};

struct Script {
  std::string file;
  std::vector<Step> steps;
};

// Parses a script; on errors returns false with one "file:line: reason" per bad line in `errors`.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::vector<std::string>& errors);
bool parseScriptFile(const std::string& path, Script& out, std::vector<std::string>& errors);

struct ScenarioResult {
  int passed = 0;
  int failed = 0;
  bool aborted = false;  // a scene could not be loaded: the rest was not run
};

// Runs a parsed script on a world whose scene source is set. Progress and failures go to the
// debug log; the last line is "N passed, N failed".
ScenarioResult runScript(const Script& script, eng::World& world, eng::PreferenceStore& prefs);

}  // namespace gloom::app
