#pragma once
// Hides the level's two food boxes: a second after the level starts, two of the four rooms (kitchen,
// TV room, dining room, closet, in that order in `Boxes`) are drawn from the game's seeded generator
// and their boxes switched on. The hint then points at the second box placed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class RandomizeBoxes : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> Boxes;  // each carries a ToolCollection
  int count = 0;  // boxes placed so far
  int num = -1;   // slot drawn last

  static void reflect(eng::TypeBuilder<RandomizeBoxes>& t);
  void onFirstFrame() override;
  void PlaceBoxes();
};
