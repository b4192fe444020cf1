#include "hints/hint_manager.h"

void HintManager::reflect(eng::TypeBuilder<HintManager>& t) {
  t.field("instructionBar", &HintManager::instructionBar)
      .field("hints_data", &HintManager::hints_data)
      .field("instructionIndex", &HintManager::instructionIndex)
      .field("hintIndex", &HintManager::hintIndex)
      .method("UpdateInstruction", &HintManager::UpdateInstruction)
      .method("HideHintBar", &HintManager::HideHintBar);
}

void HintManager::ShowHint(const std::vector<std::string>& Instructions, int levelDataHintIndex,
                           const std::vector<eng::Ref<HintData>>& HintsData) {
  if (instructionBar && !instructionBar->activeSelf()) instructionBar->setActive(true);
  instructions_ = Instructions;
  hints_data = HintsData;
  UpdateInstruction();
  hintIndex = levelDataHintIndex;
}

void HintManager::HideHintBar() {
  if (instructionBar) instructionBar->setActive(false);
}

void HintManager::UpdateInstruction() {
  ++instructionIndex;
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  OnInstructionChanged.raise();
}

std::string HintManager::currentInstruction() const {
  if (instructionIndex < 0) return "";
  if (static_cast<size_t>(instructionIndex) < instructions_.size()) return instructions_[instructionIndex];
  return "Good Job.";
}

GLOOM_COMPONENT(HintManager, eng::Component);
