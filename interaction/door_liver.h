#pragma once
// A lever beside a secret door: its button shows while the player's camera is near; pulling it tips
// the lever and, a second later, swings the secret door open. The secret door is the house's door
// named "SecretDoor" unless the level sets `secretDoor` (its pivot) itself.

#include "interaction/collectable.h"

// A collectable whose collection is the pull of the lever (no key goes into the key set).
class DoorLiver : public Collectable {
 public:
  eng::Ref<eng::GameObject> secretDoor, panel, interactionBtn;

  static constexpr const char* kHouseSecretDoor = "SecretDoor";

  static void reflect(eng::TypeBuilder<DoorLiver>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  void onCollection() override;
  void openDoor();
};
