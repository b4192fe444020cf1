#pragma once
// The seam between the game executable and a windowed front-end. A desktop front-end registers
// itself from a static initialiser in its own library; without one (or without a display)
// gloomling runs headless.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace gloom::app {

struct RunOptions;

struct FrontEnd {
  std::string name;
  // True when a window can be opened here; `why` says what is missing otherwise.
  std::function<bool(std::string* why)> canOpenWindow;
  // Takes the front-end's own command-line options out of `args` (false with `error` on a bad one).
  std::function<bool(std::vector<std::string>& args, std::string& error)> takeOptions;
  // Those options described for --help, one per line.
  std::string optionsHelp;
  // Runs the world (its first scene already chosen) in a window; returns the exit code.
  std::function<int(eng::World& world, const RunOptions& options)> run;
  // Opens the window and runs `body` in it; body steps the world through the function it is given,
  // one drawn frame of `dt` seconds at a time (false once the window is closed). Returns body's exit
  // code, or 1 when no window could be opened. Scenarios run in the window this way.
  using StepFrame = std::function<bool(double dt)>;
  std::function<int(eng::World& world, const RunOptions& options, const std::function<int(const StepFrame&)>& body)>
      runDriven;
};

void registerFrontEnd(FrontEnd f);
// The registered desktop front-end, or null.
const FrontEnd* desktopFrontEnd();

}  // namespace gloom::app
