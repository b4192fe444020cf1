/*
 * Reacts to the player's touch by logging the start of the hint tutorial, setting the hint manager
 * to its first hint and showing the panel.
 */
#include "hints/show_tutorial_hint.h"

#include "engine/physics/collider.h"
#include "game/preference_manager.h"
#include "hints/tutorial_common.h"

void ShowTutorialHint::reflect(eng::TypeBuilder<ShowTutorialHint>&) {}

void ShowTutorialHint::onContact(const eng::Contact& contact) {
  if (eng::Component* other = contact.other) touchedBy(other->gameObject());
}

void ShowTutorialHint::touchedBy(eng::GameObject& other) {
  if (!other.compareTag(Constant::TAG::PLAYER)) return;
  // The stored value is only read here; the flag is what stops repeated contacts with this object.
  if (PreferenceManager::getHintTutorialValue() != 0 || isHintTutorialShow) return;
  isHintTutorialShow = true;
  Constant::LogDesignEvent(tutorial::level() + ":HintTutorial:Start");
  if (HintManager* hm = tutorial::hints(world())) {
    hm->hintIndex = 0;
    hm->ShowHintTutorial("Door is Locked ...\n\nUse Hint Button to get the clues..!!!");
  }
}

GLOOM_COMPONENT(ShowTutorialHint, eng::Component);
