#pragma once
// The third level's key room: arriving (the player's camera) ends the guidance there; the first
// arrival ever also gives Gloomling a longer encounter time and starts the inventory hint.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ManageLevel3Tutorials;

class ReachKeyRoom : public eng::Component {
 public:
  // The detail of the design event sent on every arrival ("Level" + level + ":" + logEvent); empty:
  // none.
  std::string logEvent;
  eng::Ref<ManageLevel3Tutorials> tutorials;  // found in the scene when not set

  static void reflect(eng::TypeBuilder<ReachKeyRoom>& t);
  void onTriggerEnter(eng::Component& other) override;
};
