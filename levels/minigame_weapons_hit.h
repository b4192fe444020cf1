#pragma once
// The doll's curse: when this object is switched on, every weapon in the room turns towards Gloomling
// and then sets off, along the navigation mesh, for the charm (the object tagged "Charm").

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class WeaponsHit : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> weapons;  // each with a navigation agent

  static void reflect(eng::TypeBuilder<WeaponsHit>& t);
  void onActivate() override;
};
