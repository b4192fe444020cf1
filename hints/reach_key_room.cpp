/*
 * Closes the search for the key room and, the first time only, opens the inventory stage. The
 * stored reach status separates the two cases, so a later run still logs, updates the player and
 * hides the volume.
 */
#include "hints/reach_key_room.h"

#include "enemy/way_point_movement.h"
#include "game/preference_manager.h"
#include "hints/manage_level3_tutorials.h"
#include "hints/tutorial_common.h"

void ReachKeyRoom::reflect(eng::TypeBuilder<ReachKeyRoom>& t) {
  t.field("tutorials", &ReachKeyRoom::tutorials);
}

void ReachKeyRoom::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  sendLogEvent();
  HintManager* hm = tutorial::hints(world());
  // Only the key-room hint is withdrawn; another index on offer is left alone.
  if (hm && hm->hintIndex == 0) hm->hintIndex = -1;
  if (PreferenceManager::GetKeyRoomReachStatus() == 0) {
    Constant::LogDesignEvent("Level3:EncounterTimeReset45");
    if (eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY))
      if (auto* patrol = e->getComponent<WayPointMovement>()) patrol->SetEnemyEncounterTime(45);
    // Stored before the next stage starts, because Level3HintTutorial reads this status to choose
    // its message.
    PreferenceManager::SetKeyRoomReachStatus(1);
    ManageLevel3Tutorials* m = tutorials.get();
    if (!m) m = world().findObjectOfType<ManageLevel3Tutorials>();
    if (m) m->ShowHintForInventory();
  }
  if (PlayerController* pc = tutorial::player(world())) pc->OnInstructionUpdate();
  gameObject().setActive(false);
}

GLOOM_COMPONENT(ReachKeyRoom, TriggerForLogEvent);
