#pragma once
// The third level's hint tutorials: the way to the key room, then (once there) the way to the
// objective with the inventory tutorial at the ladder's placer.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ReachKeyRoom;

class ManageLevel3Tutorials : public eng::Component {
 public:
  eng::Ref<ReachKeyRoom> reachKeyRoomManager;
  eng::Ref<eng::GameObject> showHintTutorialObj;
  // The ladder's tool placer (its object): the inventory tutorial starts when the player reaches it.
  eng::Ref<eng::GameObject> ladderPacerTutorial;

  static void reflect(eng::TypeBuilder<ManageLevel3Tutorials>& t);
  void onActivate() override;

  void Manage();
  void ShowHintForInventory();
  void ShowInventoryTutorial();
};
