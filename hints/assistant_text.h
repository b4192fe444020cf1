#pragma once
// The story text of every level: the objective pop-up shows it when a level starts and the menu's
// waiting screen shows it while the level loads. Element i is level i + 1; every episode uses the
// first episode's texts.

#include <array>
#include <string>
#include <vector>

class AssistantText {
 public:
  AssistantText() = delete;

  static const std::array<std::string, 15> InstructionEp1;
  static const std::vector<std::string> InstructionEp2, InstructionEp3;

  // The text of `level` (1-based), or "" outside the table.
  static std::string forLevel(int level);
};
