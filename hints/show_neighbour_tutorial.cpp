/*
 * Runs one tutorial step in two halves. The player's first entry advances the instruction, sends
 * the enemy on and sets the walking speed to 0; Finish, called 10 seconds later, advances the
 * instruction again and lets the player walk.
 */
#include "hints/show_neighbour_tutorial.h"

#include "enemy/way_point_movement.h"
#include "engine/physics/collider.h"
#include "hints/tutorial_common.h"
#include "player/controller3d_example.h"

void ShowNeighbourTutorial::reflect(eng::TypeBuilder<ShowNeighbourTutorial>& t) {
  t.method("Finish", &ShowNeighbourTutorial::Finish);
}

void ShowNeighbourTutorial::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // Set before anything else, so that a further entry cannot advance the instruction twice.
  fired_ = true;
  tutorial::advance(world());
  if (eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY))
    if (auto* patrol = e->getComponent<WayPointMovement>()) patrol->MoveToNextPosition();
  if (PlayerController* pc = tutorial::player(world()))
    if (Controller3DExample* legs = pc->myController3D.get()) legs->movementSpeed = 0;
  if (auto* col = getComponent<eng::Collider>()) col->setEnabled(false);
  callLater(&ShowNeighbourTutorial::Finish, 10.0f);
}

void ShowNeighbourTutorial::Finish() {
  tutorial::advance(world());
  // Walking resumes at a fixed speed of 3, whatever it was before the stop.
  if (PlayerController* pc = tutorial::player(world()))
    if (Controller3DExample* legs = pc->myController3D.get()) legs->movementSpeed = 3;
}

GLOOM_COMPONENT(ShowNeighbourTutorial, eng::Component);
