#pragma once
// A box the player opens: its panel (`Canvas`) shows while the player's camera is near; Open() plays
// the box's clip, advances the objective, shuts the box's volume and shows what lay inside.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OpenBox : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Canvas, Crowbar, particle;

  static void reflect(eng::TypeBuilder<OpenBox>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
  void Open();
};
