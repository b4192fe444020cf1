#pragma once
// The level's stone thrower for the fruit game: each throw copies one of the stone templates, at
// random, to the tapped fruit's start point and flings it at the fruit.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ThrowStoneToObject : public eng::Component {
 public:
  float forceMaginitude = 5;
  eng::Ref<eng::GameObject> startPoint, targetObj;  // set by each tapped fruit
  std::vector<eng::Ref<eng::GameObject>> stoneTemplates;
  eng::Ref<eng::GameObject> temp;  // the last stone thrown

  static void reflect(eng::TypeBuilder<ThrowStoneToObject>& t);
  // A level starts the fruit count afresh.
  void onCreate() override;
  void ThrowStone();
};
