/*
 * Runs the hint bar: the current instruction, the hint button's states and the hint that a reward
 * unlocks. ShowHint stores a step's texts and hints and puts the hint on offer in hintIndex.
 * UpdateHint sends a reward request, and SHOWHINT, subscribed to the reward event, shows that hint
 * and sets hintIndex back to -1. onFrame turns the index into the look of the button, so other
 * code changes the index and not the button.
 */
#include "hints/hint_manager.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "services/ar_rewarded_handler.h"
#include "hud/hud.h"

namespace {
// Skips calls that would change nothing, which matters because onFrame comes through here every
// frame. An unset reference is ignored.
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get())
    if (g->activeSelf() != on) g->setActive(on);
}
}  // namespace

void HintManager::reflect(eng::TypeBuilder<HintManager>& t) {
  t.field("instructionBar", &HintManager::instructionBar)
      .field("offIcon", &HintManager::offIcon)
      .field("onIcon", &HintManager::onIcon)
      .field("TutorialHint", &HintManager::TutorialHint)
      .field("hintBtn", &HintManager::hintBtn)
      .field("hintDisableBtn", &HintManager::hintDisableBtn)
      .field("hintHighlightBtn", &HintManager::hintHighlightBtn)
      .field("FreeHintTutorial", &HintManager::FreeHintTutorial)
      .field("Pointer", &HintManager::Pointer)
      .field("InstructionText", &HintManager::InstructionText)
      .field("hintsQuantity", &HintManager::hintsQuantity)
      .field("hintTutorialText", &HintManager::hintTutorialText)
      .field("hints_data", &HintManager::hints_data)
      .field("instructionIndex", &HintManager::instructionIndex)
      .field("hintIndex", &HintManager::hintIndex)
      .field("previousHintIndex", &HintManager::previousHintIndex)
      .field("c1", &HintManager::c1)
      .field("c2", &HintManager::c2)
      .field("PassMachine", &HintManager::PassMachine)
      .method("UpdateInstruction", &HintManager::UpdateInstruction)
      .method("HideHintBar", &HintManager::HideHintBar)
      .method("UpdateHint", &HintManager::UpdateHint)
      .method("SHOWHINT", &HintManager::SHOWHINT)
      .method("UpdateHintsQuantity", &HintManager::UpdateHintsQuantity)
      .method("ShowHintTutorial", &HintManager::ShowHintTutorial)
      .method("ShowPasswordButton", &HintManager::ShowPasswordButton)
      .method("disableHintBtnPressed", &HintManager::disableHintBtnPressed)
      .method("HintIconChange", &HintManager::HintIconChange)
      .method("GiveHintOnRad", &HintManager::GiveHintOnRad);
}

std::string HintManager::level() { return std::to_string(Constant::CurrLevel); }

// Decided once, at creation: level 1 hides the hint button, level 2 and up show it.
void HintManager::onCreate() { setActive(hintBtn, Constant::CurrLevel > 1); }

void HintManager::onActivate() {
  // Subscribed once, however often the manager is switched on and off.
  AR_RewardedHAndler::addReward.remove(this, &HintManager::SHOWHINT);
  AR_RewardedHAndler::addReward.add(this, &HintManager::SHOWHINT);
  Constant::LogProgressionEvent("Hint_Rewarded" + std::to_string(hintIndex));
}

// Puts the bar into the state a finished blink leaves, since deactivation can catch ChangeHint
// halfway with the other icon and color showing.
void HintManager::onDeactivate() {
  AR_RewardedHAndler::addReward.remove(this, &HintManager::SHOWHINT);
  if (eng::Text* t = InstructionText.get()) t->setColor(c1);
  setActive(offIcon, false);
  setActive(onIcon, true);
  blink_ = {};
}

void HintManager::onFrame() {
  // Only a real index is copied, so the last hint's number outlives the reset to -1 and
  // disableHintBtnPressed can still log it.
  if (hintIndex >= 0) previousHintIndex = hintIndex;
  // The glow follows the button's state of the previous frame.
  setActive(hintHighlightBtn, usable_);
  // When hintIndex goes from -1 to 2, the button becomes usable in this frame and the glow follows
  // in the next.
  usable_ = hintIndex >= 0;
  if (eng::GameObject* b = hintBtn.get())
    if (auto* button = b->getComponent<eng::Button>()) button->setInteractable(usable_);
  setActive(hintDisableBtn, !usable_);
  if (eng::Text* q = hintsQuantity.get()) {
    // The count appears from level 4 on; levels 2 and 3, where SHOWHINT does not lower it, show
    // none.
    const bool show = Constant::CurrLevel > 3;
    if (q->gameObject().activeSelf() != show) q->gameObject().setActive(show);
  }
}

// Each call is also a step forward, because UpdateInstruction advances the index. The lists must
// be stored before it, as it picks the bar's text from them. hintIndex is set last, after the
// OnInstructionChanged listeners have run.
void HintManager::ShowHint(const std::vector<std::string>& Instructions, int levelDataHintIndex,
                           const std::vector<eng::Ref<HintData>>& HintsData) {
  setActive(instructionBar, true);
  instructions_ = Instructions;
  hints_data = HintsData;
  UpdateInstruction();
  UpdateHintsQuantity();
  hintIndex = levelDataHintIndex;
}

void HintManager::HideHintBar() { setActive(instructionBar, false); }

void HintManager::shakeBar() {
  if (eng::GameObject* bar = instructionBar.get()) eng::tween::shakePosition(bar->transform(), 0.5f, {0, 10, 0});
}

void HintManager::setBarText(const std::string& s) {
  if (eng::Text* t = InstructionText.get()) t->setText(s);
}

void HintManager::UpdateInstruction() {
  // Advancing comes before reading, so an index of -1 shows instruction 0 on the next call.
  ++instructionIndex;
  shakeBar();
  // Has to come before HintIconChange, which starts no blink on an inactive object.
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  HintIconChange();
  // Reaching one past the last instruction is the level's last step done; further calls mean the
  // level has fewer instructions than steps.
  if (instructionIndex > static_cast<int>(instructions_.size()))
    eng::log::info("HintManager: level " + level() + " advanced to instruction " + std::to_string(instructionIndex) +
                   " but has only " + std::to_string(instructions_.size()) + "; the bar shows \"Good Job.\"");
  setBarText(currentInstruction());
  // Raised last, so listeners find the index and the bar's text already updated.
  OnInstructionChanged.raise();
}

std::string HintManager::currentInstruction() const {
  // Tested before the cast below, where -1 would become a huge number and give the closing text.
  if (instructionIndex < 0) return "";
  if (static_cast<size_t>(instructionIndex) < instructions_.size()) return instructions_[instructionIndex];
  // With three instructions, indexes 0 to 2 give their own text and 3 or more end here.
  return "Good Job.";
}

void HintManager::HintIconChange() {
  if (!gameObject().activeInHierarchy()) return;
  // Two blinks at once would set the icons and the color against each other, so the running one is
  // stopped first.
  if (blink_) stopRoutine(blink_);
  blink_ = startRoutine(ChangeHint());
}

// Eight steps of 0.09 seconds, about 0.72 in all: even steps show the off icon with c1, odd ones
// the on icon with c2. The text is looked up again after each wait because it may be gone by then.
eng::Routine HintManager::ChangeHint() {
  eng::Text* text = InstructionText.get();
  for (int i = 0; i < 8; ++i) {
    const bool odd = i % 2 == 1;
    setActive(offIcon, !odd);
    setActive(onIcon, odd);
    if ((text = InstructionText.get())) text->setColor(odd ? c2 : c1);
    co_await eng::wait(0.09f);
  }
  // The last step, 7, is odd and leaves the text in c2, so the resting color is put back here.
  if ((text = InstructionText.get())) text->setColor(c1);
  setActive(offIcon, false);
  setActive(onIcon, true);
  // Clearing the handle keeps HintIconChange from stopping a routine that has already ended.
  blink_ = {};
}

// Only asks for the reward; the hint appears when the reward event calls SHOWHINT.
void HintManager::UpdateHint() { AR_RewardedHAndler::Request(world()); }

void HintManager::showHintData(HintData& hint) {
  setBarText(hint.Hint);
  if (hint.IsRedirectionRequired) {
    hint.StartRedirection();
    if (eng::Transform* place = hint.RedirectPosition.get()) place->gameObject().setActive(true);
  }
}

// Settles a free-hint offer, shows the hint on offer, clears it and tells the listeners, in that
// order. With hintIndex at -1 the bar and the hint count stay as they are, but a free offer is
// still used up and OnHintUpdate is still raised.
void HintManager::SHOWHINT() {
  const std::string n = level();
  Constant::LogDesignEvent("ShowHint:Level" + n + ":HintNum_" + std::to_string(hintIndex) + "_InstructionNum_" +
                           std::to_string(instructionIndex));
  // Status 1 marks a free hint waiting to be used, and it is set to 0 below so that one offer is
  // settled once. The inner block closes the tutorial and stores its own flag, so later free hints
  // skip it.
  if (PreferenceManager::GetFreeHintStatus() == 1) {
    if (PreferenceManager::GetFreeHintTutorial() == 0) {
      Constant::LogDesignEvent("Gameplay:FreeHintTutorial:Used");
      setActive(FreeHintTutorial, false);
      setActive(Pointer, false);
      if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
        if (HUD* hud = h->getComponent<HUD>()) setActive(hud->joyStickControl, true);
      PreferenceManager::SetFreeHintTutorial(1);
    }
    Constant::LogDesignEvent("Gameplay:HintOffer:Used");
    Constant::LogDesignEvent("FreeHintConsumed:Level" + n + ":Hint_" + std::to_string(hintIndex) + "_Instruction_" +
                             std::to_string(instructionIndex));
    PreferenceManager::SetFreeHintStatus(0);
  }
  setActive(TutorialHint, false);
  if (hintIndex >= 0) {
    shakeBar();
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    HintIconChange();
    const int count = static_cast<int>(hints_data.size());
    // With three hints, index 2 reads the last one; index 3, or an empty slot, gives null and
    // takes the fallback below.
    HintData* hint = hintIndex < count ? hints_data[hintIndex].get() : nullptr;
    if (hint) {
      if (Constant::CurrLevel != 2 && Constant::CurrLevel != 3)
        PreferenceManager::SetHintsNum(PreferenceManager::GetHintsNum() - 1);
      // Comes after the stored count is lowered, so the label shows the new number.
      UpdateHintsQuantity();
      showHintData(*hint);
    } else {
      // A step named a hint the level does not have: the last hint is the nearest thing to it.
      HintData* last = nullptr;
      // Walks back over empty slots: if only slot 0 of three is filled, it ends on that one. With
      // no hints at all it stays null. The fallback leaves the stored count alone.
      for (int i = count - 1; i >= 0 && !last; --i) last = hints_data[i].get();
      eng::log::warning("HintManager: level " + n + " asked for hint " + std::to_string(hintIndex) + " of " +
                        std::to_string(count) + (last ? "; showing the last hint" : "; the bar keeps its text"));
      if (last) showHintData(*last);
    }
    // With -1 nothing is on offer: the next onFrame disables the button, and another reward cannot
    // show the same hint again.
    hintIndex = -1;
  }
  OnHintUpdate.raise();
}

void HintManager::UpdateHintsQuantity() {
  if (eng::Text* q = hintsQuantity.get()) q->setText(std::to_string(PreferenceManager::GetHintsNum()));
}

void HintManager::ShowHintTutorial(const std::string& hintTutorialinfo) {
  setActive(TutorialHint, true);
  if (eng::Text* t = hintTutorialText.get()) t->setText(hintTutorialinfo);
}

void HintManager::ShowPasswordButton() {
  if (eng::GameObject* p = world().findWithTag("PasswordTutorial"))
    if (eng::Transform* first = p->transform().child(0)) first->gameObject().setActive(true);
}

// Logs previousHintIndex because hintIndex is already -1 when the disabled button is showing.
void HintManager::disableHintBtnPressed() {
  Constant::LogDesignEvent("HintDisabled:Level" + level() + ":HintNum_" + std::to_string(previousHintIndex) +
                           "_InstructionNum_" + std::to_string(instructionIndex));
}

GLOOM_COMPONENT(HintManager, eng::Component);
