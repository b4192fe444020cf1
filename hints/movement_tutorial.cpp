/*
 * Splits the first lesson into walking and turning by setting the player's speeds. The first frame
 * zeroes both turning speeds, and entering the volume zeroes the walking speed and gives back only
 * the horizontal one. It then shows the target and logs the change of step.
 */
#include "hints/movement_tutorial.h"

#include "engine/physics/collider.h"
#include "hints/tutorial_common.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"

void MovementTutorial::reflect(eng::TypeBuilder<MovementTutorial>& t) {
  t.field("target", &MovementTutorial::target);
}

// On the level's first frame on show, that is once the story pop-up has closed and given the
// player their speeds back.
void MovementTutorial::onFirstFrame() {
  if (PlayerController* pc = tutorial::player(world()))
    if (CameraFollowExample* look = pc->myCameraFollowExample.get()) {
      look->horizontalRotationSpeed = 0;
      look->verticalRotationSpeed = 0;
    }
}

void MovementTutorial::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // Switched off before the rest, so the step cannot end twice.
  if (auto* col = getComponent<eng::Collider>()) col->setEnabled(false);
  tutorial::advance(world());
  if (PlayerController* pc = tutorial::player(world())) {
    if (Controller3DExample* legs = pc->myController3D.get()) legs->movementSpeed = 0;
    if (CameraFollowExample* look = pc->myCameraFollowExample.get()) {
      // The look component's own value was zeroed on the first frame, so the speed comes from the
      // player controller's copy.
      look->horizontalRotationSpeed = pc->myHorizontalRotationSpeed;
      look->verticalRotationSpeed = 0;
    }
  }
  if (eng::GameObject* t = target.get()) t->setActive(true);
  Constant::LogDesignEvent(tutorial::level() + ":MoveForward:End");
  Constant::LogDesignEvent(tutorial::level() + ":Rotate:Start");
  // Done last, since the parent takes this object out of play with it.
  if (eng::Transform* parent = transform().parent()) parent->gameObject().setActive(false);
}

GLOOM_COMPONENT(MovementTutorial, eng::Component);
