/*
 * Once activated, this looks up the enemy a single time and queues two separate delayed calls, one
 * luring it to a place and one revealing the next object. A reference left empty drops only its
 * own half.
 */
#include "enemy/distract_child.h"

#include "enemy/way_point_movement.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void DistractChild::reflect(eng::TypeBuilder<DistractChild>& t) {
  // callLater finds the two methods by the names given here, so a rename has to change both
  // places.
  t.field("childDistractedPosition", &DistractChild::childDistractedPosition)
      .field("target", &DistractChild::target)
      .field("distractTime", &DistractChild::distractTime)
      .field("targetEnableTime", &DistractChild::targetEnableTime)
      .method("DistractPlayer", &DistractChild::DistractPlayer)
      .method("EnableTarget", &DistractChild::EnableTarget);
}

void DistractChild::onActivate() {
  child = eng::Ref<eng::GameObject>(world().findWithTag(Constant::TAG::ENEMY));
  if (childDistractedPosition) callLater("DistractPlayer", distractTime);
  if (target) callLater("EnableTarget", targetEnableTime);
}

void DistractChild::DistractPlayer() {
  eng::GameObject* c = child.get();
  eng::GameObject* at = childDistractedPosition.get();
  if (!c || !at) return;
  // Without a patrol component there is nothing to distract, and the lure is skipped.
  if (auto* patrol = c->getComponent<WayPointMovement>())
    patrol->Distract(at->transform().position(), Enemy_States::Run, 2.0f);
}

void DistractChild::EnableTarget() {
  if (auto* hm = world().findObjectOfType<HintManager>()) hm->hintIndex = 1;
  if (eng::GameObject* t = target.get()) t->setActive(true);
}

GLOOM_COMPONENT(DistractChild, eng::Component);
