#pragma once
// A lever beside a secret door: its button shows while the player's camera is near; pulling it tips
// the lever and, a second later, swings the secret door open. The secret door is the house's door
// named "SecretDoor" unless the level sets `secretDoor` (its pivot) itself.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DoorLiver : public eng::Component {
 public:
  eng::Ref<eng::GameObject> secretDoor, panel, interactionBtn;
  int ObjectID = 0;  // not read: the lever opens no key door

  static constexpr const char* kHouseSecretDoor = "SecretDoor";

  static void reflect(eng::TypeBuilder<DoorLiver>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  virtual void onCollection();
  void openDoor();
};
