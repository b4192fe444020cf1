#pragma once
// The record of an explore-mode template: only where the player starts.

#include "engine/core/component.h"
#include "engine/core/transform.h"

class ExploreLevelData : public eng::Component {
 public:
  eng::Ref<eng::Transform> PlayerStartPosition;

  static void reflect(eng::TypeBuilder<ExploreLevelData>& t);
};
