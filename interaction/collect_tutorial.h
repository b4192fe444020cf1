#pragma once
// The first tool of the tutorial level: on approach the player stops and the camera turns to the
// tool, and the volume grows so the player cannot walk out of it; leaving does nothing. Collecting it
// gives the player back their speeds.

#include "interaction/tool_collection.h"

class CollectTutorial : public ToolCollection {
 public:
  static void reflect(eng::TypeBuilder<CollectTutorial>& t);
  void OnApproach(eng::Component& other) override;
  void OnLeave(eng::Component& other) override;
  void onInteraction() override;
};
