/*
 * Chooses a hint message from the stored key-room status when the player enters, and records which
 * one was shown: 1 for the way to the key room, 2 for the objective. The stored value is written
 * even if no hint manager is found.
 */
#include "hints/level3_hint_tutorial.h"

#include "game/preference_manager.h"
#include "hints/tutorial_common.h"

void Level3HintTutorial::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  HintManager* hm = tutorial::hints(world());
  if (PreferenceManager::GetKeyRoomReachStatus() == 0) {
    Constant::LogDesignEvent("Level3:HintTutorial");
    if (hm) hm->ShowHintTutorial("Use hint to reach keyroom.");
    PreferenceManager::SetLevel3HintTutorialShown(1);
  } else if (PreferenceManager::GetKeyRoomReachStatus() == 1 && !tutorial::guiding(world())) {
    Constant::LogDesignEvent("Level3:InventoryTutorialStart");
    if (hm) hm->ShowHintTutorial("Use hint to rech Objective");
    if (PlayerController* pc = tutorial::player(world())) pc->StopMovementAndRotation();
    PreferenceManager::SetLevel3HintTutorialShown(2);
  }
  // Reached on both branches and also when neither applies, for example while guidance is running.
  gameObject().setActive(false);
}

GLOOM_COMPONENT(Level3HintTutorial, eng::Component);
