#pragma once
// The third level's key room: arriving (the player's camera) ends the guidance there; the first
// arrival ever also gives Gloomling a longer encounter time and starts the inventory hint.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "services/trigger_for_log_event.h"

class ManageLevel3Tutorials;

// The detail of the design event sent on every arrival (logEvent, from the log trigger) is sent
// even when the key-room steps were done in an earlier run.
class ReachKeyRoom : public TriggerForLogEvent {
 public:
  eng::Ref<ManageLevel3Tutorials> tutorials;  // found in the scene when not set

  static void reflect(eng::TypeBuilder<ReachKeyRoom>& t);
  void onTriggerEnter(eng::Component& other) override;
};
