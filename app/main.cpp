// The gloomling executable: parses the command line and runs the game (headless, a scenario, or in
// the window of a linked desktop front-end).
#include "app/game_runner.h"

int main(int argc, char** argv) {
  gloom::app::RunOptions options;
  if (auto stop = gloom::app::parseOptions(argc, argv, options)) return *stop;
  return gloom::app::runGame(options);
}
