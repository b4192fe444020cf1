#pragma once
// The volume around a door that opens it in front of Gloomling and the other characters (tags
// "Enemy" and "NPC") and closes it behind them, with a 1-second swing or slide. It shares the door's
// open flag with the player's door handling, so a door the player opened is not swung again and a
// door the player left open is closed behind the character.
//
// Several characters may stand in the volume at once: the door closes once the last of them has
// left, not under the feet of one still inside.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DoorManual;

class EnemyDoorInteraction : public eng::Component {
 public:
  eng::Ref<DoorManual> doorObj;          // whose isOpen is read and written
  eng::Ref<eng::GameObject> doorPivot;   // the first leaf: hinge pivot or sliding panel
  eng::Ref<eng::GameObject> doorPivot2;  // the second leaf, or a sliding door's main panel
  bool isSlider = false;
  bool isFridge = false;    // turns about local z and ignores the open flag
  bool isBathroom = false;  // hinged, but turns about its local z

  static constexpr float kSwingTime = 1.0f;

  static void reflect(eng::TypeBuilder<EnemyDoorInteraction>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
  void onDeactivate() override { inside_.clear(); }

  void OpenDoor();
  void CloseDoor();
  void TempClose();
  void enableDoorCollider() {}

 private:
  bool opened() const;
  void setOpened(bool on);
  std::vector<eng::Ref<eng::GameObject>> inside_;
};
