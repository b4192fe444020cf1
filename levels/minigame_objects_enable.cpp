/*
 * A trigger for the object tagged "Enemy" that skips whichever target is absent and still switches
 * itself off.
 */
#include "levels/minigame_objects_enable.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

void ObjectsEnable::reflect(eng::TypeBuilder<ObjectsEnable>& t) { t.field("Item", &ObjectsEnable::Item); }

void ObjectsEnable::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("Enemy")) return;
  if (eng::GameObject* item = Item.get()) item->setActive(true);
  if (eng::GameObject* charm = world().findWithTag("Charm")) {
    // Only the child is switched; the tagged parent is left as it is.
    if (eng::Transform* c = charm->transform().child(0)) c->gameObject().setActive(true);
  }
  gameObject().setActive(false);
}

GLOOM_COMPONENT(ObjectsEnable, eng::Component);
