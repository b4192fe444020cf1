#pragma once
// The story text of every level of the first episode, one per level (index = level number - 1). They
// are typed out when a level starts, shown from the objective button, on the loading screen and on
// the description panel. The other episodes have none of their own: episode 1's texts serve them.

#include <array>
#include <string>
#include <vector>

class AssistantText {
 public:
  AssistantText() = delete;

  static const std::array<std::string, 15> InstructionEp1;
  static inline const std::vector<std::string> InstructionEp2{};
  static inline const std::vector<std::string> InstructionEp3{};

  // The text of `level` (counted from 1); "" with a line on the log naming `who` and the level when
  // there is no such text.
  static std::string forLevel(int level, const char* who);
};
