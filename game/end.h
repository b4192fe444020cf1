#pragma once
// The end of an escape: once the player is in, the level's effects stop and the win follows
// after levelCompleteTime seconds.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class End : public eng::Component {
 public:
  eng::Ref<eng::GameObject> relatedEffects;
  float levelCompleteTime = 2;

  static void reflect(eng::TypeBuilder<End>& t);
  void onTriggerEnter(eng::Component& other) override;
  void Show();
};
