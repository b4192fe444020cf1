/*
 * Drives the third level's guidance in stages that other components trigger. Manage runs on
 * activation, enables the key room volume and offers hint 0. The first arrival in the key room
 * calls ShowHintForInventory, which offers hint 1 and waits for the hint manager's OnHintUpdate.
 * That event runs ShowInventoryTutorial once, which prepares the ladder's placer.
 */
#include "hints/manage_level3_tutorials.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/physics/box_collider.h"
#include "enemy/way_point_movement.h"
#include "game/preference_manager.h"
#include "hints/reach_key_room.h"
#include "hints/tutorial_common.h"

void ManageLevel3Tutorials::reflect(eng::TypeBuilder<ManageLevel3Tutorials>& t) {
  t.field("reachKeyRoomManager", &ManageLevel3Tutorials::reachKeyRoomManager)
      .field("showHintTutorialObj", &ManageLevel3Tutorials::showHintTutorialObj)
      .field("ladderPacerTutorial", &ManageLevel3Tutorials::ladderPacerTutorial)
      .method("Manage", &ManageLevel3Tutorials::Manage)
      .method("ShowHintForInventory", &ManageLevel3Tutorials::ShowHintForInventory)
      .method("ShowInventoryTutorial", &ManageLevel3Tutorials::ShowInventoryTutorial);
}

void ManageLevel3Tutorials::onActivate() { Manage(); }

void ManageLevel3Tutorials::Manage() {
  if (ReachKeyRoom* room = reachKeyRoomManager.get()) room->gameObject().setActive(true);
  HintManager* hm = tutorial::hints(world());
  // Running guidance keeps its hint index; otherwise the button goes back to hint 0, the way to
  // the key room.
  if (!tutorial::guiding(world()) && hm) hm->hintIndex = 0;
  // The tutorial volume appears only after at least one failure, while the key room has never been
  // reached, a hint is on offer and no guidance is running.
  if (PreferenceManager::GetLevel3FailCounter() > 0 && PreferenceManager::GetKeyRoomReachStatus() == 0 && hm &&
      hm->hintIndex != -1 && !tutorial::guiding(world()))
    if (eng::GameObject* o = showHintTutorialObj.get()) o->setActive(true);
}

void ManageLevel3Tutorials::ShowHintForInventory() {
  if (eng::GameObject* o = showHintTutorialObj.get()) o->setActive(true);
  if (HintManager* hm = tutorial::hints(world())) hm->hintIndex = 1;
  // Removing first keeps a single subscription when this method is called more than once.
  HintManager::OnHintUpdate.remove(this, &ManageLevel3Tutorials::ShowInventoryTutorial);
  HintManager::OnHintUpdate.add(this, &ManageLevel3Tutorials::ShowInventoryTutorial);
}

void ManageLevel3Tutorials::ShowInventoryTutorial() {
  Constant::LogDesignEvent("Level3:InventoryTutorialEnd");
  // Only the first hint after subscribing counts; later ones must not widen the volume again.
  HintManager::OnHintUpdate.remove(this, &ManageLevel3Tutorials::ShowInventoryTutorial);
  eng::GameObject* placer = ladderPacerTutorial.get();
  if (!placer) return;
  // A wider volume, so that the player carrying the ladder cannot miss it.
  if (auto* box = placer->getComponent<eng::BoxCollider>()) {
    // Width and depth double and the height stays: 1.5 by 2 by 1 becomes 3 by 2 by 2.
    eng::Vec3 s = box->size;
    box->size = {s.x * 2, s.y, s.z * 2};
  }
  // The placer is the tool placers' component; its flag is set through the type registry.
  for (auto& c : placer->components()) {
    // The lookup uses the component's registered type, so this code needs no header of the placer;
    // components without the field are passed over.
    const eng::TypeInfo* info = eng::TypeRegistry::instance().of(*c);
    const eng::FieldDesc* f = info ? info->findField("shouldShowTutorial") : nullptr;
    // The kind is checked before the cast, because writing a bool through a field of another type
    // would corrupt it.
    if (f && f->type && f->type->kind == eng::FieldKind::Bool) {
      *static_cast<bool*>(f->access(c.get())) = true;
      return;
    }
  }
  eng::log::warning("ManageLevel3Tutorials: " + placer->name() + " has no tool placer with shouldShowTutorial");
}

GLOOM_COMPONENT(ManageLevel3Tutorials, eng::Component);
