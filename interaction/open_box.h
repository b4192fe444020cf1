#pragma once
// A box the player opens from its own on-screen prompt (`Canvas`, shown while the player's camera
// is at the box): opening it plays its lid clip, reveals what lies inside and advances the hint.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OpenBox : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Canvas;
  eng::Ref<eng::GameObject> Crowbar;  // what lies inside
  eng::Ref<eng::GameObject> particle;

  static void reflect(eng::TypeBuilder<OpenBox>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
  void Open();
};
