/*
 * Ends the turn step once the view probe enters: it shows the tool, advances the bar, logs the
 * change of step and halts the player.
 */
#include "hints/rotate_collider_tutorial.h"

#include "hints/tutorial_common.h"

void RotateColliderTutorial::reflect(eng::TypeBuilder<RotateColliderTutorial>& t) {
  t.field("Tool", &RotateColliderTutorial::Tool);
}

void RotateColliderTutorial::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag("PlayerSight")) return;
  fired_ = true;
  if (eng::GameObject* tool = Tool.get()) tool->setActive(true);
  tutorial::advance(world());
  Constant::LogDesignEvent(tutorial::level() + ":Rotate:End");
  Constant::LogDesignEvent(tutorial::level() + ":Collection:Start");
  if (PlayerController* pc = tutorial::player(world())) pc->StopMovementAndRotation();
  // The parent goes last because this volume sits beneath it and is hidden along with it.
  if (eng::Transform* parent = transform().parent()) parent->gameObject().setActive(false);
}

GLOOM_COMPONENT(RotateColliderTutorial, eng::Component);
