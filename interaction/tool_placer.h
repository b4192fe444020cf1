#pragma once
// The spot where a tool is used: a prank set-up, a door that opens once the tool is used. Three
// kinds, chosen per object: inventory-dependent (the tool's tray slot lights up while the player
// stands here holding it, and a tap on the tray places it), checkpoint (it acts as soon as the
// player arrives) and plain (the shared interaction button, as for any interactable).

#include "interaction/interactable.h"
#include "interaction/tools_ids.h"

namespace eng {
class SoundSource;
}

class ToolPlacer : public Interactable {
 public:
  ToolsIds DependancyTool = ToolsIds::Crowbar;
  bool isCheckPoint = false;
  bool isInventoryDependant = false;
  bool shouldShowTutorial = false;
  eng::Ref<eng::SoundSource> mySound;

  static void reflect(eng::TypeBuilder<ToolPlacer>& t);
  void onInteraction() override { OnToolPlaced(); }
  void OnApproach(eng::Component& other) override;
  void OnLeave(eng::Component& other) override;
  // The placer's action: the tool is used here.
  virtual void OnToolPlaced();
  void EnableMObject();

 protected:
  int level() const;
};
