#pragma once
// The shower stops when Gloomling walks in.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DisableShower : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Shower;

  static void reflect(eng::TypeBuilder<DisableShower>& t);
  void onTriggerEnter(eng::Component& other) override;
};
