#pragma once
// A door key lying at one of its door's key places. When the player's camera comes into its volume
// the HUD's shared interaction button is offered for it; a tap picks the key up: its id goes into the
// manager's key set (the door's OpenDoorByKey reads it), the pick-up sound plays and the key is gone.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/listeners.h"

class GameManagerScript;

class DoorKey : public eng::Component {
 public:
  int ObjectID = 0;  // the key id: equal to the door's KeyID
  eng::Ref<GameManagerScript> gameManager;  // found by the tag "Manager" when created

  static void reflect(eng::TypeBuilder<DoorKey>& t);
  void onCreate() override;
  void onDeactivate() override { release(); }
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  void onCollection();

 private:
  eng::GameObject* button();
  void release();
  eng::ListenerId listener_{};
  bool offered_ = false;
};
