#pragma once
// The prank's last act: once `reached` is showing, Gloomling (the object named "Neighbor") walking
// into this volume wins the level ten seconds later.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HUD;

class Finish : public eng::Component {
 public:
  eng::Ref<eng::GameObject> reached, show;

  static void reflect(eng::TypeBuilder<Finish>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;

 private:
  eng::Routine winLater();
  eng::Ref<HUD> hud_;
};
