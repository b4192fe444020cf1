#pragma once
// The instruction bar and the hint button: the current step of the level's objective, one
// instruction after another, and which hint the button offers. Found by the tag "Hint".
//
// A hint costs one from the stored hint count (levels 2 and 3 give them free) and is granted when a
// rewarded video has been watched to the end: SHOWHINT is on the reward action only while the
// manager is active. After a hint the button is grey until a step names the next one.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "hints/hint_data.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

class HintManager : public eng::Component {
 public:
  // Raised after every instruction change.
  static inline eng::Event OnInstructionChanged;
  // Raised after every hint request that reached SHOWHINT.
  static inline eng::Event OnHintUpdate;

  eng::Ref<eng::GameObject> instructionBar;  // shakes on every change
  eng::Ref<eng::GameObject> offIcon, onIcon;
  eng::Ref<eng::GameObject> TutorialHint;  // the hint tutorial panel
  eng::Ref<eng::GameObject> hintBtn, hintDisableBtn, hintHighlightBtn;
  eng::Ref<eng::GameObject> FreeHintTutorial, Pointer;
  eng::Ref<eng::Text> InstructionText;
  eng::Ref<eng::Text> hintsQuantity;
  eng::Ref<eng::Text> hintTutorialText;
  std::vector<eng::Ref<HintData>> hints_data;
  int instructionIndex = -1;
  int hintIndex = -1;  // -1: no hint on offer
  int previousHintIndex = -1;
  eng::Color c1 = eng::Color::white();
  eng::Color c2{1.0f, 0.85f, 0.2f, 1.0f};
  eng::Ref<eng::Transform> PassMachine;  // not read

  static void reflect(eng::TypeBuilder<HintManager>& t);
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  // Starts a level's hints: the bar shows the first instruction and the button offers `hintIndex`.
  void ShowHint(const std::vector<std::string>& Instructions, int levelDataHintIndex,
                const std::vector<eng::Ref<HintData>>& HintsData);
  void HideHintBar();
  // Moves to the next instruction; past the last one the bar reads "Good Job.".
  void UpdateInstruction();
  // The hint button: asks for a rewarded video; the reward calls SHOWHINT.
  void UpdateHint();
  void SHOWHINT();
  void UpdateHintsQuantity();
  void ShowHintTutorial(const std::string& hintTutorialinfo);
  void ShowPasswordButton();
  void disableHintBtnPressed();
  void HintIconChange();
  void GiveHintOnRad() {}

  const std::vector<std::string>& instructions() const { return instructions_; }
  // What the bar shows now ("" before the first instruction).
  std::string currentInstruction() const;
  // Whether the hint button takes taps now.
  bool hintButtonUsable() const { return usable_; }

 private:
  eng::Routine ChangeHint();
  void shakeBar();
  void setBarText(const std::string& s);
  void showHintData(HintData& hint);
  static std::string level();

  std::vector<std::string> instructions_;
  bool usable_ = false;
  eng::RoutineHandle blink_;
};
