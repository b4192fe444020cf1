#pragma once
// Gloomling walking into this volume ends the level after `time` seconds (the last scene of
// the level plays meanwhile).

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelEnd : public eng::Component {
 public:
  float time = 15;

  static void reflect(eng::TypeBuilder<LevelEnd>& t);
  void onTriggerEnter(eng::Component& other) override;
  void Finish();
};
