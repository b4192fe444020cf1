#pragma once
// The instruction bar and the hint button: the current step of the level's objective, one
// instruction after another, and which hint the button offers. Found by the tag "Hint".
//
// More of this component comes with the hint system's own work (the bar's text widget, shake and
// blink, the hint button, rewarded hints and the counters); for now it holds the start of a level's
// hints, the step to the next instruction and hiding the bar.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "hints/hint_data.h"

class HintManager : public eng::Component {
 public:
  // Raised after every instruction change.
  static inline eng::Event OnInstructionChanged;

  eng::Ref<eng::GameObject> instructionBar;
  std::vector<eng::Ref<HintData>> hints_data;
  int instructionIndex = -1;
  int hintIndex = -1;
  int previousHintIndex = -1;

  static void reflect(eng::TypeBuilder<HintManager>& t);

  // Starts a level's hints: the bar shows the first instruction and the button offers `hintIndex`.
  void ShowHint(const std::vector<std::string>& Instructions, int levelDataHintIndex,
                const std::vector<eng::Ref<HintData>>& HintsData);
  void HideHintBar();
  // Moves to the next instruction; past the last one the bar reads "Good Job.".
  void UpdateInstruction();

  const std::vector<std::string>& instructions() const { return instructions_; }
  // What the bar shows now ("" before the first instruction).
  std::string currentInstruction() const;

 private:
  std::vector<std::string> instructions_;
};
