#pragma once
// A trigger volume that reports the player's arrival once per level run: when the player's camera
// enters it, the design event "Level" + level + ":" + logEvent is sent and the object switches
// itself off. An empty logEvent sends nothing and keeps the trigger active.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class TriggerForLogEvent : public eng::Component {
 public:
  std::string logEvent;  // the event detail, set per object in the level data

  static void reflect(eng::TypeBuilder<TriggerForLogEvent>& t);
  void onTriggerEnter(eng::Component& other) override;

 protected:
  // Sends "Level" + current level + ":" + logEvent when logEvent is set; false when it is empty.
  bool sendLogEvent() const;
};
