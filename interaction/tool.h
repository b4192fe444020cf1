#pragma once
// One tool the game knows, as the inventory lists it: which tool, and whether its tray slot stays lit
// after use.
//
// More of this component comes with the inventory's own work (the tray icon).

#include "engine/core/component.h"
#include "interaction/tools_ids.h"

class Tool : public eng::Component {
 public:
  ToolsIds id = ToolsIds::Crowbar;
  bool canUseMultipleTime = false;

  static void reflect(eng::TypeBuilder<Tool>& t);
};
