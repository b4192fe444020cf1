/*
 * Polls the related object every frame and hands over once it is unset, destroyed or inactive,
 * whether by itself or through a parent. An unset next trail is skipped, and this one is still
 * switched off.
 */
#include "hints/footprints_disable.h"

void FootprintsDisable::reflect(eng::TypeBuilder<FootprintsDisable>& t) {
  t.field("relatedObject", &FootprintsDisable::relatedObject).field("nextFootprints", &FootprintsDisable::nextFootprints);
}

void FootprintsDisable::onFrame() {
  eng::GameObject* related = relatedObject.get();
  // A destroyed object counts as gone too.
  if (related && related->activeInHierarchy()) return;
  if (eng::GameObject* next = nextFootprints.get()) next->setActive(true);
  gameObject().setActive(false);
}

GLOOM_COMPONENT(FootprintsDisable, eng::Component);
