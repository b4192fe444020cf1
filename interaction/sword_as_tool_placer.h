#pragma once
// Where the sword is swung: its own order of the placer's steps, then the swing. The button and the
// volume stay as they are, so the player can swing again.

#include "interaction/tool_placer.h"

class SwordAsToolPlacer : public ToolPlacer {
 public:
  static void reflect(eng::TypeBuilder<SwordAsToolPlacer>& t);
  void OnToolPlaced() override;
};
