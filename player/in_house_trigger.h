#pragma once
// The house's volume: switches the outdoor effects off while the player is inside and back on when
// they leave; the ambience tracks switch through the ambience manager when the build has one.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class InHouseTrigger : public eng::Component {
 public:
  eng::Ref<eng::GameObject> OutsideEffect, WindEffect;

  static void reflect(eng::TypeBuilder<InHouseTrigger>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

 private:
  void set(bool inside);
};
