#pragma once
// The menu's haunted room: the light comes on when Gloomling walks into its volume.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MenuAnimation : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Light;

  static void reflect(eng::TypeBuilder<MenuAnimation>& t);
  void onTriggerEnter(eng::Component& other) override;
};
