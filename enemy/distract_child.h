#pragma once
// A timed lure: some seconds after it is switched on, Gloomling runs to a place; a while later an
// object (the next step of the level) appears and the hint button points at it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DistractChild : public eng::Component {
 public:
  eng::Ref<eng::GameObject> childDistractedPosition;
  eng::Ref<eng::GameObject> target;
  float distractTime = 0;
  float targetEnableTime = 0;
  eng::Ref<eng::GameObject> child;

  static void reflect(eng::TypeBuilder<DistractChild>& t);
  void onActivate() override;
  void DistractPlayer();
  void EnableTarget();
};
