#pragma once
// Switched on by a level's script when its goal is reached: the level is won five seconds later.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelWin : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<LevelWin>& t);
  void onActivate() override;
  void Finish();
};
