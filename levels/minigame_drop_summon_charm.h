#pragma once
// The trap around the summoning charm: the first weapon (a collider tagged "Weapon") to reach this
// trigger scares Gloomling and frees the charm. Two seconds later Gloomling is sent off to his
// waypoint, the weapons vanish and the charm floats, ready to be taken. The trigger switches itself
// off at once, so a second weapon arriving does nothing.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class WayPoint;

class DropSummonCharm : public eng::Component {
 public:
  eng::Ref<WayPoint> Redirect_Pos;

  static void reflect(eng::TypeBuilder<DropSummonCharm>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void Redirect();
};
