#pragma once
// Ends the level when the player's camera reaches this volume after `burger` has been taken away.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class CheckPlayer : public eng::Component {
 public:
  bool IsPlayer = true;
  eng::Ref<eng::GameObject> burger;

  static void reflect(eng::TypeBuilder<CheckPlayer>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};
