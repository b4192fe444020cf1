#pragma once
// Where the bat is thrown at the floating objects: the bat flies from the floating objects' centre,
// pulled in by an implosion, and the objects drop out of the air.

#include "interaction/tool_placer.h"

class BaseballBatToolPlacer : public ToolPlacer {
 public:
  eng::Ref<eng::GameObject> pointForBaseballBatThrow;
  eng::Ref<eng::GameObject> targetForFloatingObjects;  // found by the name "targetForFloatingObjects"

  static void reflect(eng::TypeBuilder<BaseballBatToolPlacer>& t);
  void onCreate() override;
  void OnToolPlaced() override;
  void ThrowBaseballBat();
  void DistractAllFloatingObjects();
};
