#pragma once
// Dye in the shower: the first shower only rinses the pipes; on the second the dye has reached the
// head, the water runs coloured and the dye bottle is spent.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class ApplyDie : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Die, PrevWater, WaterColor, WaterShower;
  int count = 0;
  static void reflect(eng::TypeBuilder<ApplyDie>& t);
  void EnableShower();
  void DisableShower();
};
