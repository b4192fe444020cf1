#pragma once
// Keeps shut the parts of the house the first four levels do not use: one list of doors per level.
// It reads the stored current level, not CurrLevel, so a retry of level n after winning it closes the
// doors of level n+1 (a quirk players of the first levels meet, kept as it is).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelBoundedArea : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> doorObjects, doorObjects2, doorObjects3, doorObjects4;

  static void reflect(eng::TypeBuilder<LevelBoundedArea>& t);
  void onFirstFrame() override;

  // The list for a level of episode 1 (1..4), or null.
  std::vector<eng::Ref<eng::GameObject>>* doorsForLevel(int level);
};
