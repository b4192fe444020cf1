#pragma once
// One tool the game knows, as the inventory lists it: which tool, the picture its tray slot shows,
// and whether its slot stays lit after use.

#include <string>

#include "engine/core/component.h"
#include "interaction/tools_ids.h"

class Tool : public eng::Component {
 public:
  ToolsIds id = ToolsIds::Crowbar;
  // A sprite name: the tray pictures are drawn at build time from content/tools/<name>.json.
  std::string toolSprite;
  bool canUseMultipleTime = false;

  static void reflect(eng::TypeBuilder<Tool>& t);
};
