#pragma once
// Where Gloomling ends up after the charm's scare: his arrival switches on `Item` and the first child
// of the object tagged "Charm", then this trigger switches itself off.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ObjectsEnable : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Item;

  static void reflect(eng::TypeBuilder<ObjectsEnable>& t);
  void onTriggerEnter(eng::Component& other) override;
};
