#pragma once
// Where the squeaky cushion is thrown across the room: the player stops, faces the shut door and
// throws.

#include "interaction/tool_placer.h"

class OpenDoorByKey;

class WoopeeCushionPlacer : public ToolPlacer {
 public:
  eng::Ref<OpenDoorByKey> CloseddoorReference;

  static void reflect(eng::TypeBuilder<WoopeeCushionPlacer>& t);
  void OnToolPlaced() override;
  void Throw();
  void UnlockDoor() {}
};
