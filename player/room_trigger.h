#pragma once
// A room's volume: tells the enemy camera view which room Gloomling is in.

#include "engine/core/component.h"

class EnemyCam;

class RoomTrigger : public eng::Component {
 public:
  int id = 0;
  eng::Ref<EnemyCam> enemyCamController;

  static void reflect(eng::TypeBuilder<RoomTrigger>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};
