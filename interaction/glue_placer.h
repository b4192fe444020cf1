#pragma once
// Glue on the weapons of the murder room: the weapon-throwing hazard stops aiming at the player, the
// placer's steps run, then the weapons turn sticky one after another.

#include <string>
#include <vector>

#include "interaction/tool_placer.h"

class GluePlacer : public ToolPlacer {
 public:
  // The object carrying the weapon-throwing hazard (its component is found there by type name).
  eng::Ref<eng::GameObject> throwWeaponToPlayer;
  std::vector<eng::Ref<eng::GameObject>> weapons;
  std::string glueOnWeapon;  // the name of the shared material the glued weapons take

  static void reflect(eng::TypeBuilder<GluePlacer>& t);
  void OnToolPlaced() override;

 private:
  eng::Routine GlueWeapons();
};
