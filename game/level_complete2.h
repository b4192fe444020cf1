#pragma once
// A level's goal volume: the player walking in wins the level at once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelComplete2 : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<LevelComplete2>& t);
  void onTriggerEnter(eng::Component& other) override;
};
