/*
 * Forwards the entering and leaving of objects tagged ENEMY to the enemy camera controller, with
 * this room's id to tell the volumes apart. Without a controller the events have no effect.
 */
#include "player/room_trigger.h"

#include "enemy/enemy_cam.h"
#include "game/constant.h"

void RoomTrigger::reflect(eng::TypeBuilder<RoomTrigger>& t) {
  t.field("id", &RoomTrigger::id).field("enemyCamController", &RoomTrigger::enemyCamController);
}

void RoomTrigger::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  if (EnemyCam* c = enemyCamController.get()) c->enaableEnemyCam(id);
}

void RoomTrigger::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  if (EnemyCam* c = enemyCamController.get()) c->disableEnemyCam(id);
}

GLOOM_COMPONENT(RoomTrigger, eng::Component);
