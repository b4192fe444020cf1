#pragma once
// A tool lying in the level: the interactable's action, then the tool goes into the tray.

#include "interaction/interactable.h"
#include "interaction/tools_ids.h"

class ToolCollection : public Interactable {
 public:
  ToolsIds toolId = ToolsIds::Crowbar;

  static void reflect(eng::TypeBuilder<ToolCollection>& t);
  void onInteraction() override;
};
