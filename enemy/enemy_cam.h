#pragma once
// Picks the enemy camera of the room Gloomling is in: one camera object per room.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class EnemyCam : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> CamArray;

  static void reflect(eng::TypeBuilder<EnemyCam>& t);
  // Exactly camera `id` active (every other one off).
  void enaableEnemyCam(int id);
  // Camera `id` off, when it is a valid index.
  void disableEnemyCam(int id);
};
